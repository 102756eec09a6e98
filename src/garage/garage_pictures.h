#pragma once
// The pictures of the garage list's entries. Only the entries in view, and a
// little beyond, have theirs read, shrunk on the way to the size they are
// shown at, and an entry scrolled far away lets its picture go: what the
// list holds and how long it takes to open grow with what is in view, never
// with the number of cars kept. The files are read and decoded on a worker,
// so no frame waits for them; a headless run reads them in the frame that
// shows them, so its frames are the same every run.
//
// A car's small picture (written at the size shown) is read first, its full
// picture when there is none: a car kept before the small ones existed is
// shown from its big one. A picture that is there and does not decode shows
// a placeholder, with a log line; the car and its files stay as they are.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/picture_loader.h"
#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class GaragePictures : public platform::Behaviour {
 public:
  /// The size an entry shows its picture at, in canvas units; a new save writes its small
  /// picture at this size and every picture read is shrunk to fit it.
  static constexpr int kShownWidth = 340;
  static constexpr int kShownHeight = 182;

  /// The garage list: its content holds the entries, its viewport is what is in view; set by
  /// the scene.
  platform::Ref<platform::ScrollRect> list;
  /// How far beyond the view pictures are read ahead, in heights of the view.
  float readAhead = 0.5f;
  /// How far beyond the view a picture is kept, in heights of the view; farther away it goes.
  float keepWithin = 2.0f;
  /// Each picture is read in the frame that asks for it instead of on the worker; set for a
  /// headless run, so a run shows the same pictures on the same frames every time.
  bool waitForPictures = false;

  GaragePictures();
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "GaragePictures"; }

  // Pictures held now (shown, or kept near the view), placeholders included.
  std::size_t held() const { return held_.size(); }
  // Pictures asked for and not yet come.
  std::size_t waiting() const { return asked_.size(); }
  // Waits for the pictures asked for and shows them.
  void Finish();

  // The placeholder a damaged picture is shown as, the same for every entry.
  std::shared_ptr<platform::Sprite> Placeholder();

 private:
  // Asks for the pictures now in view, shows those that came, lets the far ones go.
  void Refresh();
  void Keep(platform::PictureLoader::Result&& result);
  // Keeps every picture the loader has finished that is still asked for.
  void KeepWhatCame();
  void Forget(const std::string& E);

  std::unique_ptr<platform::PictureLoader> loader_;
  std::unordered_map<std::string, std::shared_ptr<platform::Sprite>> held_;
  std::unordered_set<std::string> asked_;
  std::unordered_set<std::string> reported_;
  std::shared_ptr<platform::Sprite> placeholder_;
  // Textures of pictures let go, for the next ones to come.
  static constexpr std::size_t kSpareTextures = 8;
  std::vector<std::shared_ptr<platform::Texture2D>> spare_;
};

}  // namespace game
