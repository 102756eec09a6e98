/*
 * Matches the pictures in memory to the entries near the garage list's view. Refresh walks the
 * entries on enabling and in LateUpdate: it clears the far ones, asks for those coming close and
 * hands held sprites to the entries' images. An entry's name is the key throughout: it waits in
 * asked_ until Keep turns the loader's result into a sprite in held_, and Forget takes it out of
 * either. Refresh does nothing until Awake has made the loader.
 */
#include "garage/garage_pictures.h"

#include <vector>

#include "garage/garage_list.h"
#include "garage/img2_sprite.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/render/texture2d.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game {

using platform::DataFolder;
using platform::Debug;
using platform::PictureLoader;
using platform::Rect;
using platform::RectTransform;

namespace {

bool Overlaps(const Rect& r, float bottom, float top) {
  return r.yMax() >= bottom && r.yMin() <= top;
}

}  // namespace

std::shared_ptr<platform::Sprite> GaragePictures::Placeholder() {
  // A grey card crossed from corner to corner: a picture that is missing its
  // content, small enough to cost nothing, one for every entry.
  if (placeholder_) return placeholder_;
  constexpr int w = kShownWidth / 5, h = kShownHeight / 5;
  auto texture = platform::Texture2D::Create(w, h, platform::TextureFormat::RGB24);
  texture->name = "garage placeholder";
  texture->Fill({205, 210, 218, 255});
  const platform::Color32 line{150, 156, 168, 255};
  for (int x = 0; x < w; ++x) {
    // Scaled by the last indices, so that both diagonals end in the corners: on the 68 x 36 card x
    // = 0 gives 0, x = 34 gives 17 and x = 67 gives 35.
    const int y = x * (h - 1) / (w - 1);
    texture->SetPixel32(x, y, line);
    texture->SetPixel32(x, h - 1 - y, line);
  }
  for (int x = 0; x < w; ++x) texture->SetPixel32(x, 0, line), texture->SetPixel32(x, h - 1, line);
  for (int y = 0; y < h; ++y) texture->SetPixel32(0, y, line), texture->SetPixel32(w - 1, y, line);
  texture->Apply();
  placeholder_ = IMG2Sprite::WholeSprite(texture, 100.0f);
  return placeholder_;
}

GaragePictures::GaragePictures() : waitForPictures(platform::Application::isHeadless()) {}

void GaragePictures::Awake() {
  loader_ = std::make_unique<PictureLoader>(IMG2Sprite::kMaxFileBytes);
}

void GaragePictures::Keep(PictureLoader::Result&& result) {
  const std::string& E = result.key;
  asked_.erase(E);
  // reported_ outlives the picture, so a damaged one that is scrolled away and read again is
  // logged once.
  if (!result.problems.empty() && reported_.insert(E).second) {
    std::string why;
    for (const std::string& p : result.problems) why += (why.empty() ? "" : "; ") + p;
    Debug::LogWarning("Save: the picture of " + E + " is damaged (" + why + ")" +
                      (result.picture ? "; its other picture is shown"
                                      : "; its entry shows a placeholder, the car is kept"));
  }
  std::shared_ptr<platform::Sprite> sprite;
  if (result.picture) {
    std::shared_ptr<platform::Texture2D> texture;
    if (!spare_.empty()) {
      texture = std::move(spare_.back());
      spare_.pop_back();
    } else {
      texture = platform::Texture2D::Create(1, 1, platform::TextureFormat::RGB24);
    }
    texture->name = "thumbnail " + E;
    if (texture->TakePicture(std::move(*result.picture))) {
      texture->Apply();
      sprite = IMG2Sprite::WholeSprite(texture, 100.0f);
    }
  } else if (!result.problems.empty()) {
    sprite = Placeholder();
  }
  // No file at all: the entry shows no picture, and none is asked for again.
  held_[E] = sprite;
}

void GaragePictures::Forget(const std::string& E) {
  auto found = held_.find(E);
  if (found != held_.end()) {
    // A picture nothing shows any more lends its texture to the next one:
    // the renderer keeps a copy of each texture for a while after it goes,
    // and a quick scroll would otherwise pile those up.
    std::shared_ptr<platform::Sprite>& sprite = found->second;
    // A count of 1 means a last owner: only held_ has the sprite, and only the sprite has the
    // texture. Refresh has cleared the images of far entries by then. Without the test a texture
    // still on show could be given another car's pixels.
    if (sprite && sprite != placeholder_ && sprite.use_count() == 1 &&
        sprite->texture().use_count() == 1 && spare_.size() < kSpareTextures)
      spare_.push_back(sprite->texture());
    held_.erase(found);
  }
  if (asked_.erase(E) > 0) loader_->Cancel(E);
}

void GaragePictures::Finish() {
  if (!loader_) return;
  // Blocks the caller; the sprites reach held_ here and the entries at the next Refresh.
  loader_->Wait();
  KeepWhatCame();
}

void GaragePictures::KeepWhatCame() {
  // A result may already be finished when Forget cancels its request; its key is then gone from
  // asked_ and it is dropped here.
  for (PictureLoader::Result& result : loader_->Take())
    if (asked_.count(result.key)) Keep(std::move(result));
}

void GaragePictures::OnEnable() {
  // The garage just opened shows its pictures in its first frame.
  Refresh();
}

void GaragePictures::LateUpdate() {
  Refresh();
}

void GaragePictures::Refresh() {
  if (!loader_) return;
  KRAYLO_REQUIRE(list && list->content, "GaragePictures: no garage list handed over");
  KeepWhatCame();

  RectTransform* view =
      list->viewport ? list->viewport.get() : list->gameObject()->GetComponent<RectTransform>();
  if (!view) return;
  const Rect seen = view->screenRect();
  // The gap between the two distances keeps a small scroll back and forth from dropping and
  // rereading a picture: with the defaults and a view 400 high, one is asked for within 200 of the
  // view and goes beyond 800.
  const float ahead = seen.height * readAhead, kept = seen.height * keepWithin;

  std::unordered_set<std::string> listed;
  for (platform::Transform* child : list->content->transform()->children()) {
    platform::GameObject* go = child->gameObject();
    // After Save::LoadAllCars the old entries may still be children, marked for destruction,
    // beside new ones of the same names; only the new ones count.
    auto* car = go->destroyMarked() ? nullptr : go->GetComponent<savedCar>();
    auto* box = go->GetComponent<RectTransform>();
    if (!car || !box || !car->screen) continue;
    const std::string E = car->EntryName();
    const Rect at = box->screenRect();
    if (!Overlaps(at, seen.yMin() - kept, seen.yMax() + kept)) {
      car->screen->sprite = nullptr;
      continue;
    }
    listed.insert(E);
    auto found = held_.find(E);
    if (found == held_.end() && !asked_.count(E) &&
        Overlaps(at, seen.yMin() - ahead, seen.yMax() + ahead)) {
      PictureLoader::Request request{.key = E,
                                     .files = {DataFolder::PathOf(GarageList::ThumbnailFile(E)),
                                               DataFolder::PathOf(GarageList::PictureFile(E))},
                                     .maxWidth = kShownWidth,
                                     .maxHeight = kShownHeight};
      asked_.insert(E);
      if (waitForPictures) {
        Keep(PictureLoader::Load(request, IMG2Sprite::kMaxFileBytes));
      } else {
        loader_->Ask(std::move(request));
      }
      // Keep may just have added E, and an insertion can rehash held_, so the iterator is fetched
      // again. On the worker path the entry gets its picture in a later frame.
      found = held_.find(E);
    }
    if (found != held_.end() && car->screen->sprite != found->second)
      car->screen->sprite = found->second;
  }
  // What is far away, or no longer listed, goes.
  std::vector<std::string> gone;
  // Names are copied first, since Forget erases from the very containers walked here.
  for (const auto& [E, sprite] : held_)
    if (!listed.count(E)) gone.push_back(E);
  for (const std::string& E : asked_)
    if (!listed.count(E)) gone.push_back(E);
  for (const std::string& E : gone) Forget(E);
}

}  // namespace game
