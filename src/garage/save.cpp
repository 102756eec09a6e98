#include "garage/save.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "base/car_root.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "driving/wheel_control.h"
#include "garage/car_name.h"
#include "garage/img2_sprite.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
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
using platform::Vector3;

namespace {

// Where the car root waits while a car is rebuilt, the place the workshop's
// car is drawn at.
constexpr Vector3 kBuildPosition{0.09f, 1.73f, 0.0f};

// Names the temporary file that holds the working car's new wheels from the
// store's batch until the file is in place; there only while a save is
// under way, or after a kill cut one short.
constexpr std::string_view kWheelsOnTheirWay = "wheels_staged";

// Room between two garage entries, and above the first (canvas units).
constexpr float kEntryGap = 16.0f;

// The thumbnail is taken this far above the screen's middle, where the
// workshop's car is drawn.
constexpr int kCaptureLift = 100;

// The pieces of the garage list between its separators; the last one is
// what follows the final "|" (empty for a sound list).
std::vector<std::string> ListPieces(const std::string& list) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t bar = list.find('|', begin);
    if (bar == std::string::npos) break;
    pieces.push_back(list.substr(begin, bar - begin));
    begin = bar + 1;
  }
  pieces.push_back(list.substr(begin));
  return pieces;
}

// The lines of a record file, one at a time: each ended by a line break (a
// last line without one still counts), a carriage return before it
// forgiven. A load stops reading where it stops building, so a file of a
// million lines costs no more than the lines it takes.
class RecordLines {
 public:
  explicit RecordLines(std::string_view bytes) : bytes_(bytes) {}
  bool Next(std::string_view& line) {
    if (at_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = end + 1;
    return true;
  }
  bool AtEnd() const { return at_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

Massive* MainCameraWorkshop() {
  platform::Camera* cam = platform::Camera::main();
  return cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
}

// Where the car was drawn. A car stroke is made unturned at (0, 0, its
// depth) and rides on the car root from then on, so the oldest stroke tells
// how far the car has moved and turned since it was built. Records are
// written as if it never had: a car kept after a run, or after it was put
// at a level's start, comes back with its wheels on its body.
struct BuildFrame {
  bool moved = false;
  float atX = 0.0f, atY = 0.0f;  // where the oldest stroke's origin is now
  float c = 1.0f, s = 0.0f;      // and how it is turned
  // Added to every point kept, so that the car is kept as if it had been
  // built on a root at the build position, where a load builds it: a car
  // built on a level's start point loads whole too.
  Vector3 shift;

  Vector3 Point(const Vector3& world) const {
    if (!moved) return world;
    const float x = world.x - atX, y = world.y - atY;
    return {c * x + s * y, -s * x + c * y, world.z};
  }
  Vector3 Direction(const Vector3& world) const {
    if (!moved) return world;
    return {c * world.x + s * world.y, -s * world.x + c * world.y, world.z};
  }
};

bool IsWheel(const Transform* t) {
  return t->gameObject()->GetComponent<platform::WheelJoint2D>() != nullptr;
}

BuildFrame FrameOf(const GameObject* root) {
  BuildFrame frame;
  if (!root) return frame;
  for (Transform* child : root->transform()->children()) {
    if (IsWheel(child)) continue;
    const Vector3 at = child->position();
    const Vector3 right = child->right();
    const float length = std::hypot(right.x, right.y);
    frame.atX = at.x;
    frame.atY = at.y;
    if (length > 0.0f) frame.c = right.x / length, frame.s = right.y / length;
    frame.moved = frame.atX != 0.0f || frame.atY != 0.0f || frame.c != 1.0f || frame.s != 0.0f;
    break;
  }
  const Vector3 builtOn = frame.Point(root->transform()->position());
  frame.shift = {kBuildPosition.x - builtOn.x, kBuildPosition.y - builtOn.y, 0.0f};
  return frame;
}

// An object on its way out must not be found again by tag in this frame,
// or the workshop would count it among the new car's strokes and wheels.
void Discard(GameObject* go) {
  go->tag = "Untagged";
  platform::Destroy(go);
}

}  // namespace

void Save::Start() {
  if (!loadAll) return;
  mas = MainCameraWorkshop();
  Load(false, "");
  LoadAllCars();
}

std::vector<std::string> Save::StrokeLines() {
  std::vector<std::string> lines;
  GameObject* root = GameObject::Find(Names::kCar);
  if (!root) return lines;
  const BuildFrame frame = FrameOf(root);
  const Transform* oldest = nullptr;
  for (Transform* child : root->transform()->children()) {
    GameObject* go = child->gameObject();
    if (IsWheel(child)) continue;
    if (!oldest) oldest = child;
    car = Car{};
    car.z = child->position().z;
    if (auto* filter = go->GetComponent<platform::MeshFilter>(); filter && filter->mesh()) {
      const platform::Mesh& mesh = *filter->mesh();
      car.v = mesh.vertices();
      car.n = mesh.normals();
      car.tr = mesh.triangles();
    }
    if (auto* polygon = go->GetComponent<platform::PolygonCollider2D>())
      car.coll = polygon->GetPath(polygon->pathCount() - 1);
    // A stroke drawn after the car had moved sits on the car differently
    // from the oldest one; its points are carried over into the car's
    // building frame, so that it loads where it was on the car.
    const bool alongOldest = child->localRotation() == oldest->localRotation() &&
                             child->localPosition().x == oldest->localPosition().x &&
                             child->localPosition().y == oldest->localPosition().y &&
                             child->localScale() == oldest->localScale();
    if (!alongOldest) {
      const Vector3 depth{0.0f, 0.0f, car.z};
      for (Vector3& p : car.v) p = frame.Point(child->TransformPoint(p)) - depth;
      for (Vector3& d : car.n) d = frame.Direction(child->TransformDirection(d));
      for (platform::Vector2& p : car.coll)
        p = platform::Vector2(frame.Point(child->TransformPoint({p.x, p.y, 0.0f})));
    }
    for (Vector3& p : car.v) p = p + frame.shift;
    for (platform::Vector2& p : car.coll) p = p + platform::Vector2(frame.shift);
    platform::Color colour = platform::Color::white();
    if (auto* renderer = go->GetComponent<platform::MeshRenderer>();
        renderer && renderer->sharedMaterial())
      colour = renderer->sharedMaterial()->color;
    car.clr = Car::ToBytes(colour);
    if (std::optional<std::string> line = car.ToJSON()) {
      lines.push_back(std::move(*line));
    } else {
      Debug::LogError("Save: stroke \"" + go->name +
                      "\" holds a value no car file can keep; it is left out");
    }
  }
  return lines;
}

void Save::Saving() {
  // Without a car root there is nothing to keep, and the car kept before
  // must not be overwritten by an empty one.
  KRAYLO_REQUIRE(GameObject::Find(Names::kCar),
                 "Save: no \"Car\" in the scene; the working car is left as it was");
  const std::vector<std::string> lines = StrokeLines();
  const std::string wheelsFile = "wheels" + extension;

  // The working car is replaced whole or not at all, whenever the game is
  // killed. Its wheels wait in a temporary file while the strokes, their
  // count and the name of that file go into the store in one batch; that
  // batch is the moment the new car takes the old one's place. The wheel
  // file is put in place right after it, or at the next start.
  const std::optional<std::string> staged = DataFolder::Stage(Bytes(WheelLines()));
  if (!staged) {
    Debug::LogError("Save: the wheels could not be written; the working car is left as it was");
    return;
  }
  const bool batch = platform::PlayerPrefs::Begin();
  save_kol = static_cast<int>(lines.size());
  StoredPreferences::SetInt(StoredPreferences::kSaveKol, save_kol);
  for (int i = 0; i < save_kol; ++i)
    StoredPreferences::SetString(StoredPreferences::CarKey(i), lines[static_cast<std::size_t>(i)]);
  StoredPreferences::SetString(kWheelsOnTheirWay, *staged);
  if (batch && !platform::PlayerPrefs::Commit()) {
    Debug::LogError("Save: the store took none of the new car; the working car is left as it was");
    DataFolder::RemoveTemporaries();
    return;
  }
  if (DataFolder::Publish(*staged, wheelsFile)) {
    StoredPreferences::DeleteKey(kWheelsOnTheirWay);
    Debug::Log("Save wheels on - " + DataFolder::PathOf(wheelsFile).string());
  } else {
    Debug::LogError("Save: " + wheelsFile +
                    " could not be put in place; the next start tries again");
  }
  Debug::Log("Save:" + std::to_string(lines.size()) + "objects");
}

void Save::RecoverAtStart() {
  if (StoredPreferences::HasKey(kWheelsOnTheirWay)) {
    // The store holds the new car already; its wheels were not yet in place.
    const std::string staged = StoredPreferences::GetString(kWheelsOnTheirWay);
    if (DataFolder::Publish(staged, "wheels.wh"))
      Debug::Log(
          "Save: the working car's wheels, cut off by the end of the last run, are in place");
    StoredPreferences::DeleteKey(kWheelsOnTheirWay);
  }
  DataFolder::RemoveTemporaries();
  if (!StoredPreferences::HasKey(StoredPreferences::kSavedCars)) RebuildGarageList();
}

void Save::RebuildGarageList() {
  // A garage car is whole once its wheel file is there (written after its
  // picture and its strokes); its entry name is what precedes "_wheels.wh".
  constexpr std::string_view kWheelsEnd = "_wheels.wh";
  struct Found {
    int id;
    std::string E;
  };
  std::vector<Found> found;
  for (const std::string& file : DataFolder::List()) {
    if (!std::string_view(file).ends_with(kWheelsEnd)) continue;
    const std::string E = file.substr(0, file.size() - kWheelsEnd.size());
    int id = 0;
    std::string carName;
    if (!savedCar::SplitEntryName(E, id, carName) || E.find('|') != std::string::npos ||
        !DataFolder::Exists(E + "_car.wh"))
      continue;
    found.push_back({id, E});
  }
  if (found.empty()) return;
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.id != b.id ? a.id < b.id : a.E < b.E; });
  std::string list, names;
  for (const Found& f : found) {
    list += f.E + "|";
    names += (names.empty() ? "" : ", ") + f.E;
  }
  StoredPreferences::SetString(StoredPreferences::kSavedCars, list);
  if (found.back().id > StoredPreferences::GetInt(StoredPreferences::kSavedCarsCount))
    StoredPreferences::SetInt(StoredPreferences::kSavedCarsCount, found.back().id);
  Debug::LogWarning("Save: the store had no garage list; " + std::to_string(found.size()) +
                    " cars found in the data folder are listed again: " + names);
}

std::string Save::Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += '\n';
  }
  return bytes;
}

bool Save::WriteLines(const std::string& fileName, const std::vector<std::string>& lines) {
  // DataFolder says itself why a file could not be written.
  return DataFolder::WriteFile(fileName, Bytes(lines));
}

bool Save::SaveCar(const std::string& name) {
  const std::string fileName = name + extension;
  if (!WriteLines(fileName, StrokeLines())) return false;
  Debug::Log("Save car on - " + DataFolder::PathOf(fileName).string());
  return true;
}

bool Save::SaveWheels(const std::string& name) {
  const std::string fileName = name + extension;
  if (!WriteLines(fileName, WheelLines())) return false;
  Debug::Log("Save wheels on - " + DataFolder::PathOf(fileName).string());
  return true;
}

std::vector<std::string> Save::WheelLines() {
  std::vector<std::string> lines;
  const BuildFrame frame = FrameOf(CarRoot::Find());
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* joint = go->GetComponent<platform::WheelJoint2D>();
    if (!joint) continue;
    Wheel record;
    record.pos = frame.Point(go->transform()->position()) + frame.shift;
    record.scale = go->transform()->localScale();
    auto* design = go->GetComponent<Id>();
    record.id = design ? design->id : 0;
    // A wheel whose picture named no design rolls as the free one, and is
    // kept as the free one rather than as a record no load would take.
    if (record.id < 1) record.id = 1;
    record.anchorPos = joint->connectedAnchor();
    if (std::optional<std::string> line = record.ToJSON()) {
      lines.push_back(std::move(*line));
    } else {
      Debug::LogError("Save: a wheel holds a value no car file can keep; it is left out");
    }
  }
  return lines;
}

void Save::Load(bool file, const std::string& name) {
  StoredPreferences::SetString(StoredPreferences::kCarName, name);
  if (mas) mas->loaded = true;

  save_kol = StoredPreferences::GetInt(StoredPreferences::kSaveKol);
  if (save_kol <= 0 && !file) {
    if (mas) mas->loaded = false;
    return;
  }

  // The working car's lines are read one by one as they are needed: a
  // damaged count must not make us read keys by the billion.
  std::string fileBytes;
  const std::string strokeFile = name + "_car" + extension;
  if (file) {
    if (std::optional<std::string> bytes = DataFolder::ReadFile(strokeFile, kMaxCarFileBytes))
      fileBytes = std::move(*bytes);
  }
  RecordLines fileLines(fileBytes);
  const int lineCount = file ? kMaxCarStrokes : std::min(save_kol, kMaxCarStrokes);
  if (!file && save_kol > kMaxCarStrokes)
    Debug::LogWarning("Load: \"save_kol\" is " + std::to_string(save_kol) + "; only the first " +
                      std::to_string(kMaxCarStrokes) + " strokes are built");

  GameObject* rootObject = GameObject::Find(Names::kCar);
  if (!rootObject) {
    platform::SceneCheck::Broken("Save: no \"Car\" in the scene to load a car into", __FILE__,
                                 __LINE__);
    if (mas) mas->loaded = false;
    return;
  }
  Transform* root = rootObject->transform();
  root->SetPosition(kBuildPosition);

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

  bool damaged = false;
  std::size_t points = 0;
  std::string stored;
  for (int i = 0; i < lineCount; ++i) {
    std::string_view line;
    if (file) {
      if (!fileLines.Next(line)) break;
    } else {
      stored = StoredPreferences::GetString(StoredPreferences::CarKey(i));
      line = stored;
    }
    std::string why;
    std::optional<Car> parsed = Car::CreateFromJSON(line, &why);
    if (!parsed) {
      const std::string where = file ? "line " + std::to_string(i + 1) + " of " + strokeFile
                                     : "\"" + StoredPreferences::CarKey(i) + "\"";
      Debug::LogError("Load: stroke record " + where + " is damaged (" + why +
                      "); the load stops there");
      damaged = true;
      break;
    }
    points += parsed->v.size() + parsed->coll.size();
    if (points > kMaxCarPoints) {
      Debug::LogWarning("Load: the strokes of " + (file ? strokeFile : std::string("the car")) +
                        " hold more than " + std::to_string(kMaxCarPoints) +
                        " points; only the first " + std::to_string(i) + " strokes are built");
      break;
    }
    car = std::move(*parsed);
    MakeStroke(root, i);
  }
  if (file && !fileLines.AtEnd() && points <= kMaxCarPoints && !damaged)
    Debug::LogWarning("Load: " + strokeFile + " holds more than " + std::to_string(kMaxCarStrokes) +
                      " strokes; only the first " + std::to_string(kMaxCarStrokes) + " are built");

  if (!damaged && !LoadWheels(file ? name + "_wheels" : std::string("wheels"))) damaged = true;
  if (damaged && !file) SetAsideWorkingCar(root);

  if (mas) mas->GetAll();
  Debug::Log("Load with name:" + name);
  Debug::Log("Load:" + std::to_string(save_kol));
  if (mas) mas->loaded = false;

  if (GameObject* respawn = GameObject::FindWithTag(Tags::kRespawn))
    startPos = respawn->transform();
  if (startPos) root->SetPosition(startPos->position());
}

void Save::MakeStroke(Transform* root, int index) {
  GameObject* go = GameObject::Create("trail" + std::to_string(index));
  auto* filter = go->AddComponent<platform::MeshFilter>();
  auto* renderer = go->AddComponent<platform::MeshRenderer>();
  auto* polygon = go->AddComponent<platform::PolygonCollider2D>();
  go->transform()->SetPosition({0.0f, 0.0f, car.z});

  auto mesh = platform::Mesh::Create("trail" + std::to_string(index));
  mesh->SetVertices(car.v);
  mesh->SetNormals(car.n);
  mesh->SetTriangles(car.tr);
  mesh->RecalculateBounds();
  filter->SetMesh(mesh);
  polygon->SetPath(0, car.coll);

  go->layer = GameLayers::kCarStrokes;
  go->tag = Tags::kTrail;
  go->transform()->SetParent(root, true);

  auto copy = material ? std::make_shared<platform::Material>(*material)
                       : platform::Material::Create("trail");
  copy->color = Car::FromBytes(car.clr);
  renderer->SetSharedMaterial(std::move(copy));
}

bool Save::LoadWheels(const std::string& name) {
  GameObject* rootObject = GameObject::Find(Names::kCar);
  auto* body = rootObject ? rootObject->GetComponent<platform::Rigidbody2D>() : nullptr;

  const std::string fileName = name + extension;
  if (!DataFolder::Exists(fileName)) {
    Debug::Log("New level.");
    return true;
  }
  // Too large to be a car's wheels, or unreadable: DataFolder has said why.
  const std::optional<std::string> bytes = DataFolder::ReadFile(fileName, kMaxWheelFileBytes);
  if (!bytes) return false;
  KRAYLO_REQUIRE_OR(wheel.build,
                    "Save: no wheel template; the wheels of " + fileName + " are not built", true);

  RecordLines lines(*bytes);
  std::string_view line;
  for (int i = 0; lines.Next(line); ++i) {
    if (i == kMaxCarWheels) {
      Debug::LogWarning("Load: " + fileName + " holds more than " + std::to_string(kMaxCarWheels) +
                        " wheels; only the first " + std::to_string(kMaxCarWheels) + " are built");
      return true;
    }
    std::string why;
    std::optional<Wheel> record = Wheel::CreateFromJSON(line, &why);
    if (record && (record->id < 1 || record->id > static_cast<int>(sprites.size()))) {
      why = "design " + std::to_string(record->id) + " does not exist";
      record.reset();
    }
    if (!record) {
      Debug::LogError("Load: wheel record line " + std::to_string(i + 1) + " of " + fileName +
                      " is damaged (" + why + "); the wheels stop there");
      return false;
    }

    GameObject* go = platform::Instantiate(wheel, record->pos, platform::Quaternion::identity());
    if (!go) return true;
    go->transform()->SetLocalScale(record->scale);
    if (auto* design = go->GetComponent<Id>()) design->id = record->id;
    if (auto* joint = go->GetComponent<platform::WheelJoint2D>()) {
      joint->SetConnectedBody(body);
      joint->SetConnectedAnchor(record->anchorPos);
    }
    if (auto* picture = go->GetComponent<platform::SpriteRenderer>())
      picture->sprite = sprites[static_cast<std::size_t>(record->id - 1)];
    if (rootObject) go->transform()->SetParent(rootObject->transform(), true);
    if (mas && mas->endless)
      if (auto* control = go->GetComponent<WheelControl>()) control->SetEnabled(false);
    if (mas) mas->wheels.emplace_back(go);
  }
  return true;
}

void Save::SetAsideWorkingCar(Transform* root) {
  // Built again at every start, a damaged working car would fail every
  // scene the same way: its records go beside the good files, kept for
  // whoever wants to look, and the scene starts with no car.
  std::vector<std::string> lines;
  const int count = std::clamp(save_kol, 0, kMaxCarStrokes);
  for (int i = 0; i < count && StoredPreferences::HasKey(StoredPreferences::CarKey(i)); ++i)
    lines.push_back(StoredPreferences::GetString(StoredPreferences::CarKey(i)));
  const std::string strokesFile = "working_car" + extension;
  const std::optional<std::string> strokesAside =
      WriteLines(strokesFile, lines) ? DataFolder::MoveAside(strokesFile) : std::nullopt;
  const std::string wheelsFile = "wheels" + extension;
  const std::optional<std::string> wheelsAside =
      DataFolder::Exists(wheelsFile) ? DataFolder::MoveAside(wheelsFile) : std::nullopt;
  // With no strokes counted the next start builds nothing; the lines stay
  // in the store as well, unread, until a launch writes over them.
  save_kol = 0;
  StoredPreferences::SetInt(StoredPreferences::kSaveKol, 0);
  Debug::LogWarning("Load: the working car is damaged; its strokes are kept in " +
                    strokesAside.value_or("no file") + " and its wheels in " +
                    wheelsAside.value_or("no file") + ", and the scene starts with no car");

  for (Transform* child : root->children()) Discard(child->gameObject());
  if (mas) {
    for (const auto& w : mas->wheels)
      if (GameObject* go = w.get()) Discard(go);
    mas->wheels.clear();
  }
}

void Save::Delete() {
  GameObject* rootObject = GameObject::Find(Names::kCar);
  if (loadAll) {
    StoredPreferences::DeleteKey(StoredPreferences::kZStep);
    if (mas) {
      for (const auto& stroke : mas->trail)
        if (GameObject* go = stroke.get()) Discard(go);
      mas->trail.clear();
    }
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) Discard(go);
    if (mas) mas->wheels.clear();
  }
  if (!rootObject) return;
  const std::vector<Transform*> children = rootObject->transform()->children();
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
  platform::Ref<GameObject> canvas(GameObject::Find(Names::kCanvas));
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

int Save::NextCarNumber(const std::string& name) {
  long long count = StoredPreferences::GetInt(StoredPreferences::kSavedCarsCount);
  if (count < 0) {
    Debug::LogWarning("Save: \"savedCarsCount\" was " + std::to_string(count) +
                      "; the garage counts on from 0");
    count = 0;
  }
  // A count that fell behind the list must not hand out a number again.
  for (const std::string& piece :
       ListPieces(StoredPreferences::GetString(StoredPreferences::kSavedCars))) {
    int id = 0;
    std::string rest;
    if (savedCar::SplitEntryName(piece, id, rest) && id > count) count = id;
  }
  // Nor may a new car write over the files of one the store forgot.
  for (;;) {
    if (count >= INT_MAX) return FreeCarNumber();
    ++count;
    const std::string E = std::to_string(count) + "_" + name;
    if (!DataFolder::Exists(E + "_car" + extension) &&
        !DataFolder::Exists(E + "_wheels" + extension) && !DataFolder::Exists(E + ".png"))
      break;
    Debug::LogWarning("Save: files of an earlier " + E +
                      " are kept; the car takes the next number");
  }
  StoredPreferences::SetInt(StoredPreferences::kSavedCarsCount, static_cast<int>(count));
  return static_cast<int>(count);
}

int Save::FreeCarNumber() {
  // Every number up to the highest has been given once. A number that no
  // entry of the list and no file of the folder carries any more is free
  // again; the counter itself stays where it is.
  std::vector<int> used;
  auto note = [&used](const std::string& nameOrFile) {
    int id = 0;
    std::string rest;
    if (savedCar::SplitEntryName(nameOrFile, id, rest)) used.push_back(id);
  };
  for (const std::string& piece :
       ListPieces(StoredPreferences::GetString(StoredPreferences::kSavedCars)))
    note(piece);
  for (const std::string& file : DataFolder::List()) note(file);
  std::sort(used.begin(), used.end());
  int n = 1;
  for (int id : used) {
    if (id > n) break;
    if (id == n) ++n;
  }
  if (n == INT_MAX && std::binary_search(used.begin(), used.end(), n)) {
    Debug::LogError("Save: every car number is taken; the car is not saved");
    return 0;
  }
  Debug::LogWarning(
      "Save: the garage has given its highest car number; the car takes the free "
      "number " +
      std::to_string(n));
  return n;
}

void Save::SaveAllCar() {
  // The name is cleaned before it becomes part of file names and the list.
  const std::string name = CarName::Clean(carName ? carName->text() : std::string());
  const int n = NextCarNumber(name);
  if (n <= 0) return;
  const std::string E = std::to_string(n) + "_" + name;

  // The entry goes into the list last, once every file of the car is there,
  // so that a kill on the way leaves the garage as it was. The wheel file
  // comes after the others: where it stands, the car is whole.
  const std::vector<std::uint8_t> png = tex ? tex->EncodeToPNG() : std::vector<std::uint8_t>();
  if (png.empty()) {
    Debug::LogWarning("Save: no picture of " + E + "; its entry shows none");
  } else if (!DataFolder::WriteFile(
                 E + ".png",
                 std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
    Debug::LogError("Save: the picture of " + E +
                    " could not be written; it is not put in the garage");
    return;
  }
  if (!SaveCar(E + "_car") || !SaveWheels(E + "_wheels")) {
    Debug::LogError("Save: the files of " + E +
                    " could not be written; it is not put in the garage");
    // What was written of it belongs to no entry.
    for (const std::string& written : {E + ".png", E + "_car" + extension})
      if (DataFolder::Exists(written)) DataFolder::Delete(written);
    return;
  }

  std::string list = StoredPreferences::GetString(StoredPreferences::kSavedCars);
  if (!list.empty() && list.back() != '|') {
    Debug::LogWarning("Save: the garage list lacked its last \"|\"; it is put back");
    list += '|';
  }
  StoredPreferences::SetString(StoredPreferences::kSavedCars, list + E + "|");

  Debug::Log(StoredPreferences::GetString(StoredPreferences::kSavedCars));
  LoadAllCars();
}

void Save::LoadAllCars() {
  const std::vector<std::string> pieces =
      ListPieces(StoredPreferences::GetString(StoredPreferences::kSavedCars));
  Debug::Log("Saved cars:" + std::to_string(pieces.size()));

  // The entries; a last piece with no "|" after it is a car all the same.
  std::vector<std::string> names(pieces.begin(), pieces.end() - 1);
  if (!pieces.back().empty()) {
    Debug::LogWarning("Save: the garage list lacks its last \"|\"; \"" + pieces.back() +
                      "\" is shown all the same");
    names.push_back(pieces.back());
  }
  struct Shown {
    std::string E;
    int id;
    std::string name;
  };
  std::vector<Shown> shown;
  for (const std::string& E : names) {
    if (E.empty()) continue;  // two separators in a row hold no car
    Shown s{E, 0, {}};
    if (!savedCar::SplitEntryName(E, s.id, s.name)) {
      Debug::LogWarning("Save: \"" + E +
                        "\" in the garage list names no car; it stays in the list, unshown");
      continue;
    }
    shown.push_back(std::move(s));
  }

  if (!content) return;
  if (!shown.empty()) {
    Transform* holder = content->parent();
    Transform* hint = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (hint && hint != content.get()) hint->gameObject()->SetActive(false);
  }

  const std::vector<Transform*> old = content->children();
  for (Transform* child : old) platform::Destroy(child->gameObject());

  KRAYLO_REQUIRE(entry.build, "Save: no garage entry template; the garage shows no cars");
  for (const Shown& s : shown) {
    GameObject* go = platform::Instantiate(entry, content.get());
    if (!go) continue;
    Transform* t = go->transform();
    if (Transform* screen = t->Find("Screen"))
      if (auto* picture = screen->gameObject()->GetComponent<platform::Image>())
        picture->sprite = Thumbnail(s.E);
    if (Transform* label = t->Find("Name"))
      if (auto* text = label->gameObject()->GetComponent<platform::Text>()) text->text = s.name;
    if (Transform* number = t->Find("Id"))
      if (auto* id = number->gameObject()->GetComponent<Id>()) id->id = s.id;
  }
  ArrangeEntries();
}

std::shared_ptr<platform::Sprite> Save::Thumbnail(const std::string& E) {
  // The list is built again after every save; a car's picture never changes
  // once written, so each is read and decoded once per scene.
  std::shared_ptr<platform::Sprite>& sprite = thumbnails_[E];
  if (!sprite)
    sprite = IMG2Sprite::LoadNewSprite(DataFolder::PathOf(E + ".png").string(), 100.0f,
                                       SpriteMeshType::Tight);
  return sprite;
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
