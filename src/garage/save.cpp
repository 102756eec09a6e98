#include "garage/save.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/car_root.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "driving/wheel_control.h"
#include "garage/car_capture.h"
#include "garage/car_name.h"
#include "garage/car_store.h"
#include "garage/garage_list.h"
#include "garage/garage_pictures.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/picture_decode.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "workshop/id.h"

namespace game {

using platform::DataFolder;
using platform::Debug;
using platform::GameObject;
using platform::Transform;

namespace {

// Room between two garage entries, and above the first (canvas units).
constexpr float kEntryGap = 16.0f;

// The thumbnail is taken this far above the screen's middle, where the
// workshop's car is drawn.
constexpr int kCaptureLift = 100;

// A car's records (its strokes or its wheels, `what`) into `file`, with the
// log line that says where; false when the file could not be written.
bool WriteDesignFile(const std::string& file, const std::vector<std::string>& lines,
                     const char* what) {
  if (!CarStore::WriteRecords(file, lines)) return false;
  Debug::Log(std::string("Save ") + what + " on - " + DataFolder::PathOf(file).string());
  return true;
}

// The picture as PNG into the data folder; false, with nothing written,
// when it cannot be encoded or written.
bool WritePicture(const std::string& file, const platform::Texture2D& picture) {
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  return !png.empty() &&
         DataFolder::WriteFile(
             file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// The picture shrunk to fit inside maxWidth x maxHeight, keeping its shape.
platform::Texture2D ShownSize(const platform::Texture2D& picture, int maxWidth, int maxHeight) {
  platform::Texture2D shown(1, 1, picture.format());
  shown.TakePicture(platform::ShrinkPixels(picture.GetPixels32(), picture.width(), picture.height(),
                                           maxWidth, maxHeight));
  return shown;
}

Massive* MainCameraWorkshop() {
  platform::Camera* cam = platform::Camera::main();
  return cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
}

// An object on its way out must not be found again by tag in this frame,
// or the workshop would count it among the new car's strokes and wheels.
void Discard(GameObject* go) {
  go->tag = "Untagged";
  platform::Destroy(go);
}

}  // namespace

Transform* Save::Root() const {
  if (carRoot) return carRoot.get();
  if (mas && mas->Car) return mas->Car.get();
  GameObject* found = CarRoot::Find();
  return found ? found->transform() : nullptr;
}

CarLook Save::Look() const {
  return {.material = material, .wheel = wheel, .sprites = sprites};
}

void Save::BuildPlayersCar(const CarDesign& design, Transform& root) {
  built_ = CarBuilder::Build(design, root, Look());
  if (!mas) return;
  for (const auto& w : built_.wheels) {
    GameObject* go = w.get();
    if (!go) continue;
    if (mas->endless)
      if (auto* control = go->GetComponent<WheelControl>()) control->SetEnabled(false);
    mas->wheels.emplace_back(go);
  }
}

void Save::Start() {
  if (!loadAll) return;
  mas = MainCameraWorkshop();
  Load(false, "");
  LoadAllCars();
}

void Save::Saving() {
  // Without a car root there is nothing to keep, and the car kept before
  // must not be overwritten by an empty one.
  Transform* root = Root();
  KRAYLO_REQUIRE(root, "Save: no \"Car\" in the scene; the working car is left as it was");
  const CarDesign design = CarCapture::Of(*root);
  if (CarStore::KeepWorkingCar(design, extension))
    save_kol = StoredPreferences::GetInt(StoredPreferences::kSaveKol);
}

void Save::RecoverAtStart() {
  CarStore::FinishCutSave();
  GarageList::RebuildIfMissing();
}

bool Save::SaveCar(const std::string& name) {
  Transform* root = Root();
  const CarDesign design = root ? CarCapture::Of(*root) : CarDesign{};
  return WriteDesignFile(name + extension, design.StrokeLines(), "car");
}

bool Save::SaveWheels(const std::string& name) {
  Transform* root = Root();
  const CarDesign design = root ? CarCapture::Of(*root) : CarDesign{};
  return WriteDesignFile(name + extension, design.WheelLines(), "wheels");
}

void Save::Load(bool file, const std::string& name) {
  StoredPreferences::SetString(StoredPreferences::kCarName, name);
  if (mas) mas->loaded = true;

  save_kol = StoredPreferences::GetInt(StoredPreferences::kSaveKol);
  if (save_kol <= 0 && !file) {
    if (mas) mas->loaded = false;
    return;
  }

  Transform* root = Root();
  if (!root) {
    platform::SceneCheck::Broken("Save: no \"Car\" in the scene to load a car into", __FILE__,
                                 __LINE__);
    if (mas) mas->loaded = false;
    return;
  }
  root->SetPosition(kCarBuildPosition);

  const std::vector<Transform*> old = root->children();
  for (Transform* child : old) {
    if (Massive* workshop = MainCameraWorkshop()) workshop->Del();
    Discard(child->gameObject());
  }
  // Wheels dropped from the strip are joined to the car root, not its
  // children: they go too, or a level's reload would build the car's wheels
  // beside the old ones.
  if (mas) {
    for (const auto& w : mas->wheels)
      if (GameObject* go = w.get()) Discard(go);
    mas->wheels.clear();
  }

  if (mas) mas->color = 0;
  if (file) Delete();

  // Damage keeps what came before it: the strokes read so far are built,
  // and the wheels only when every stroke was sound.
  CarDesign design;
  CarDesign::Read read = file ? CarStore::ReadStrokeFile(name + "_car" + extension, design)
                              : CarStore::ReadWorkingStrokes(save_kol, design);
  if (read != CarDesign::Read::Damaged)
    read = CarStore::ReadWheelFile((file ? name + "_wheels" : std::string("wheels")) + extension,
                                   static_cast<int>(sprites.size()), design);
  if (read == CarDesign::Read::Damaged && !file) {
    // Built again at every start, a damaged working car would fail every
    // scene the same way; the scene starts with no car.
    CarStore::SetAsideWorkingCar(save_kol, extension);
    save_kol = 0;
    built_ = {};
  } else {
    BuildPlayersCar(design, *root);
  }

  if (mas) mas->GetAll();
  Debug::Log("Load with name:" + name);
  Debug::Log("Load:" + std::to_string(save_kol));
  if (mas) mas->loaded = false;

  if (GameObject* respawn = GameObject::FindWithTag(Tags::kRespawn))
    startPos = respawn->transform();
  if (startPos) root->SetPosition(startPos->position());
}

bool Save::LoadWheels(const std::string& name) {
  Transform* root = Root();
  CarDesign design;
  const CarDesign::Read read =
      CarStore::ReadWheelFile(name + extension, static_cast<int>(sprites.size()), design);
  if (root) BuildPlayersCar(design, *root);
  return read != CarDesign::Read::Damaged;
}

void Save::Delete() {
  Transform* root = Root();
  if (loadAll) {
    StoredPreferences::DeleteKey(StoredPreferences::kZStep);
    if (mas) {
      // The workshop lists every stroke of the scene; one that rides on
      // another car's root is that car's and stays.
      for (const auto& stroke : mas->trail) {
        GameObject* go = stroke.get();
        if (!go) continue;
        const Transform* on = go->transform()->parent();
        if (on && on != root && on->gameObject()->GetComponent<platform::Rigidbody2D>()) continue;
        Discard(go);
      }
      mas->trail.clear();
      for (const auto& w : mas->wheels)
        if (GameObject* go = w.get()) Discard(go);
      mas->wheels.clear();
    }
    // The wheels of the player's car, also those no list holds; a car
    // built beside it keeps its own.
    if (root)
      for (GameObject* go : CarCapture::JoinedWheels(*root)) Discard(go);
  }
  if (!root) return;
  const std::vector<Transform*> children = root->children();
  for (std::size_t i = 0; i + 1 < children.size(); ++i) Discard(children[i]->gameObject());
}

void Save::LoadCar() {
  const std::string stored = StoredPreferences::GetString(StoredPreferences::kCarName);
  if (!loadAll && StoredPreferences::HasKey(StoredPreferences::kCarName) && !stored.empty())
    Load(true, stored);
  else
    Load(false, "");
  LoadAllCars();
}

std::string Save::Left(const std::string& str, int length) {
  if (length <= 0) return {};
  std::size_t at = 0;
  int taken = 0;
  while (at < str.size() && taken < length) {
    ++at;
    // Continuation bytes belong to the character already taken.
    while (at < str.size() && (static_cast<unsigned char>(str[at]) & 0xC0) == 0x80) ++at;
    ++taken;
  }
  return str.substr(0, at);
}

void Save::TakeImage() {
  if (mas && !mas->wheels.empty()) {
    StartRoutine(TakeCharacterImage());
    return;
  }
  if (mas) {
    mas->Error(Localization::Game::errorWithoutWheel);
  } else {
    platform::SceneCheck::Broken("Save: no workshop to take a car's picture in", __FILE__,
                                 __LINE__);
  }
}

platform::Routine Save::TakeCharacterImage() {
  // The interface stays out of the picture.
  KRAYLO_EXPECT(canvas, "Save: no interface handed over; it shows in the car's picture");
  if (canvas) canvas->SetActive(false);
  co_await platform::WaitEndOfFrame();
  SaveCharacterImage();
  if (canvas) canvas->SetActive(true);
  if (saveWindow) saveWindow->SetActive(true);
}

Save::Area Save::CaptureArea(float ratio, int W, int H) {
  // The wider the screen, the more of its sides are left out, so the car
  // fills the picture on every shape. A ratio of exactly 2.12 takes the
  // widest screens' row: every other row starts at its lower bound too.
  float across = 1.4190477f, up = 1.37f;
  if (ratio < 1.7f) {
    across = 1.0952381f, up = 1.3f;
  } else if (ratio < 1.99f) {
    across = 1.2380953f, up = 1.3f;
  } else if (ratio < 2.12f) {
    across = 1.352381f, up = 1.31f;
  }
  Area a;
  a.width = static_cast<int>(static_cast<float>(W) / across);
  a.height = static_cast<int>(static_cast<float>(H) / up);
  a.x = W / 2 - a.width / 2;
  a.y = H / 2 - a.height / 2 + kCaptureLift;
  // On shorter screens the lift would carry the top rows off the screen and
  // leave a black band in the picture; the rectangle stops at the top edge.
  a.y = std::max(0, std::min(a.y, H - a.height));
  return a;
}

void Save::SaveCharacterImage() {
  const float r = SmoothCamera::ratio;
  Debug::Log("Ratio:" + std::to_string(r));
  const Area a = CaptureArea(r, platform::Screen::width(), platform::Screen::height());
  if (a.width < 1 || a.height < 1) {
    // An old picture must not go with a new car.
    Debug::LogError("Save: the screen is too small to take a car's picture from");
    tex = nullptr;
    if (screenArea) screenArea->sprite = nullptr;
    return;
  }
  tex = platform::Texture2D::Create(a.width, a.height, platform::TextureFormat::RGB24);
  tex->name = "thumbnail";
  // Without a drawn screen the picture stays black; the reader says why.
  tex->ReadPixels(platform::Rect(static_cast<float>(a.x), static_cast<float>(a.y),
                                 static_cast<float>(a.width), static_cast<float>(a.height)),
                  0, 0);
  tex->Apply();
  if (screenArea) screenArea->sprite = platform::Sprite::Create(tex);
}

void Save::SaveAllCar() {
  // The name is cleaned before it becomes part of file names and the list.
  const std::string name = CarName::Clean(carName ? carName->text() : std::string());
  Transform* root = Root();
  const CarDesign design = root ? CarCapture::Of(*root) : CarDesign{};
  KeepInGarage(name, design, tex.get());
}

bool Save::KeepInGarage(const std::string& name, const CarDesign& design,
                        const platform::Texture2D* shot) {
  const int n = GarageList::NextCarNumber(name, extension);
  if (n <= 0) return false;
  const std::string E = std::to_string(n) + "_" + name;

  // The entry goes into the list last, once every file of the car is there,
  // so that a kill on the way leaves the garage as it was. The wheel file
  // comes after the others: where it stands, the car is whole. Beside the
  // picture taken goes a small one at the size the garage shows, which is
  // all the garage ever reads of a car kept now.
  const std::string picture = GarageList::PictureFile(E), small = GarageList::ThumbnailFile(E);
  if (!shot) {
    Debug::LogWarning("Save: no picture of " + E + "; its entry shows none");
  } else if (!WritePicture(picture, *shot) ||
             !WritePicture(small, ShownSize(*shot, GaragePictures::kShownWidth,
                                            GaragePictures::kShownHeight))) {
    Debug::LogError("Save: the picture of " + E +
                    " could not be written; it is not put in the garage");
    if (DataFolder::Exists(picture)) DataFolder::Delete(picture);
    return false;
  }
  const std::string strokes = E + "_car" + extension, wheels = E + "_wheels" + extension;
  if (!WriteDesignFile(strokes, design.StrokeLines(), "car") ||
      !WriteDesignFile(wheels, design.WheelLines(), "wheels")) {
    Debug::LogError("Save: the files of " + E +
                    " could not be written; it is not put in the garage");
    // What was written of it belongs to no entry.
    for (const std::string& file : {picture, small, strokes})
      if (DataFolder::Exists(file)) DataFolder::Delete(file);
    return false;
  }

  GarageList::Append(E);

  Debug::Log(StoredPreferences::GetString(StoredPreferences::kSavedCars));
  LoadAllCars();
  return true;
}

void Save::LoadAllCars() {
  const std::vector<GarageList::Entry> shown = GarageList::Entries();
  if (!content) return;
  if (!shown.empty()) {
    Transform* holder = content->parent();
    Transform* hint = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (hint && hint != content.get()) hint->gameObject()->SetActive(false);
  }

  const std::vector<Transform*> old = content->children();
  for (Transform* child : old) platform::Destroy(child->gameObject());

  KRAYLO_REQUIRE(entry.build, "Save: no garage entry template; the garage shows no cars");
  for (const GarageList::Entry& s : shown) {
    GameObject* go = platform::Instantiate(entry, content.get());
    auto* car = go ? go->GetComponent<savedCar>() : nullptr;
    if (!car) continue;
    car->save = this;
    // The picture comes from the list's pictures once the entry is in view.
    if (car->label) car->label->text = s.name;
    if (car->number) car->number->id = s.id;
  }
  ArrangeEntries();
}

void Save::ArrangeEntries() {
  if (!content) return;
  float y = kEntryGap;
  for (Transform* child : content->children()) {
    GameObject* go = child->gameObject();
    if (go->destroyMarked()) continue;
    auto* box = go->GetComponent<platform::RectTransform>();
    if (!box) continue;
    const float height = box->size().y;
    box->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    box->SetPivot({0.5f, 1.0f});
    box->SetAnchoredPosition({0.0f, -y});
    y += height + kEntryGap;
  }
  if (auto* list = content->gameObject()->GetComponent<platform::RectTransform>())
    list->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, y);
}

}  // namespace game
