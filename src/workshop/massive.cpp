#include "workshop/massive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/bounds.h"
#include "base/car_keeper.h"
#include "base/car_root.h"
#include "base/game_clock.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/pointer.h"
#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "driving/zoom.h"
#include "platform/core/scene_check.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/text.h"
#include "shell/background_color_picker.h"
#include "shell/scene_change.h"
#include "workshop/center_ofmass.h"
#include "workshop/erase_hit.h"
#include "workshop/level_bounds.h"
#include "workshop/massive_parts.h"
#include "workshop/stroke_colors.h"

namespace game {

using massive_parts::OwnOrMainCamera;
using massive_parts::Show;
using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// How far the camera may look down on the car before the car counts as
// fallen. The follow camera trails a falling car by less than this, so the
// level's own edges are what usually end a fall; this is for a level that
// has none.
constexpr float kFallDistance = 50.0f;
// Game time after a launch in the endless run before idling is watched.
constexpr float kIdleCheckDelay = 1.5f;
// The fade of a restart, in real seconds.
constexpr float kRestartDelay = 0.7f;

// Hands the launched car to the endless run's stall detector, if the scene has one.
void StartIdleCheck() {
  if (IdleShared::instance) IdleShared::instance->StartCheck();
}

}  // namespace

void Massive::Awake() {
  time = false;
  GameClock::SceneBegins();
  GameClock::Apply();  // building

  PlaceColorPicker();
  if (platform::Camera* cam = OwnOrMainCamera(gameObject()))
    BackgroundColorPicker::ApplyStored(*cam);

  playCount = StoredPreferences::GetInt(StoredPreferences::kPlayCount);
}

// The picker keeps its share of the screen by the screen's shape: a taller
// screen is measured on a squarer reference, a very wide one on a wider one.
void Massive::PlaceColorPicker() {
  BackgroundColorPicker* picker = colorPicker.get();
  if (!picker) return;
  const float a = static_cast<float>(platform::Screen::width()) /
                  static_cast<float>(std::max(platform::Screen::height(), 1));
  if (a < 1.59f) {
    picker->startPosition = {168.52f, 184.9f};
    picker->referenceSize = {1024.0f, 800.0f};
  } else {
    picker->startPosition = {148.4f, 143.3f};
    picker->referenceSize = {854.0f, 480.0f};
  }
  if (a > 2.01f) picker->referenceSize = {950.0f, 480.0f};
}

void Massive::Start() {
  // Nothing may move while the car is built; the launch switches stepping back on.
  platform::Physics2D::SetAutoSimulation(false);
  eventLogger.clear();
  defaultPos = transform()->position();

  c = 0;
  play = false;
  ScoreShared::score = 0;
  targetValue = 5.0f;
  smoothedValue = 5.0f;

  color = 1;
  if (m) StrokeColors::Get(color, m->color);

  if (col) col->SetActive(false);
  if (error) error->SetActive(false);

  motr.motorSpeed = static_cast<float>(move_speed);
  motr.maxMotorTorque = static_cast<float>(move_mot);
}

void Massive::Update() {
  // No car strokes while erasing: a press in the world is meant for the eraser.
  if (erasing) {
    if (Switch) Switch->SetActive(false);
    // A press on a tool or on the wheel strip is the interface's, not meant
    // for whatever part of the car happens to lie under it.
    if (Pointer::Pressed()) Erase();
  }

  if (CarFell()) GameOverShared::EndRunOnce();

  GameClock::Apply();

  ColourNewestStroke();

  if (!isAnimation) Zoom();
}

bool Massive::CarFell() const {
  if (!play || isLook || endless || !Car) return false;
  const Vector3 at = Car->position();
  if (const LevelBounds* level = LevelBounds::current.get()) {
    // A car that has won may roll off the far end: the finish stands.
    if (level->finished) return false;
    if (level->Left(at)) return true;
  }
  return transform()->position().y - at.y > kFallDistance;
}

void Massive::ColourNewestStroke() {
  if (trail.empty() || play || loaded) return;
  Color c32;
  if (!StrokeColors::Get(color, c32)) return;
  if (m) m->color = c32;
  // The newest stroke gets a material of its own, so that it keeps this
  // colour once a newer stroke takes over the shared one.
  GameObject* newest = trail.back().get();
  if (!newest) return;
  if (auto* r = newest->GetComponent<platform::Renderer>()) r->material()->color = c32;
}

void Massive::Zoom() {
  if (platform::Camera* cam = OwnOrMainCamera(gameObject())) ZoomStep(*cam);
}

void Massive::DumpFields(nlohmann::json& out) const {
  int live = 0;
  for (const auto& t : trail) live += t ? 1 : 0;
  out["workshop"] = {{"trail", trail.size()}, {"trailLive", live},  {"wheels", wheels.size()},
                     {"color", color},        {"erasing", erasing}, {"isLook", isLook},
                     {"time", time},          {"play", play},       {"eventLogger", eventLogger},
                     {"playCount", playCount}};
  if (const platform::Camera* cam = OwnOrMainCamera(gameObject()))
    out["workshop"]["zoom"] = cam->orthographicSize;
}

void Massive::GetAll() {
  // The car loaded is the whole car now: undo walks back its strokes alone,
  // then its wheels, never what was drawn or loaded before it.
  trail.clear();
  eventLogger.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kTrail)) {
    // The last level's roads go at the end of this frame: they are not the car's.
    if (go->destroyMarked()) continue;
    trail.emplace_back(go);
    eventLogger.emplace_back("line");
  }
}

void Massive::DeleteLastTrail() {
  if (trail.empty()) return;
  if (GameObject* last = trail.back().get()) platform::Destroy(last);
  trail.pop_back();
}

void Massive::Del() {
  const bool drawing =
      (Switch && Switch->activeInHierarchy()) || (Switch_Edge && Switch_Edge->activeInHierarchy());
  if (drawing) DeleteLastTrail();
}

void Massive::Destroy() {
  if (GameObject* go = GameObject::FindWithTag(Tags::kDelete)) platform::Destroy(go);
}

void Massive::Click() {
  platform::Physics2D::SetAutoSimulation(true);
  if (wheels.empty()) {
    Error(Localization::Game::errorWithoutWheel);
    return;
  }
  // The press on the launch button is the interface's and drew nothing, so
  // every listed stroke is the player's: one is a car.
  if (trail.empty()) {
    Error(Localization::Game::error);
    return;
  }
  if (erasing) DisableErase();

  if (c == 0 && Car) {
    Car->gameObject()->AddComponent<centerOfmass>();
    c += 1;
  }

  // A new attempt: the last one's finish no longer holds the car.
  if (LevelBounds* level = LevelBounds::current.get()) level->finished = false;

  playCount = AddSaturated(playCount, 1);
  StoredPreferences::SetString(StoredPreferences::kTutorial, StoredPreferences::kFlagTrue);
  StoredPreferences::SetInt(StoredPreferences::kPlayCount, playCount);

  if (TwoCanvas) TwoCanvas->SetActive(false);

  time = true;
  GameClock::Apply();

  GameObject* carObject = CarRoot::Find();
  auto* carBody = carObject ? carObject->GetComponent<platform::Rigidbody2D>() : nullptr;
  for (const auto& w : wheels) {
    GameObject* go = w.get();
    if (!go) continue;
    wheel = go->GetComponent<platform::WheelJoint2D>();
    if (auto* body = go->GetComponent<platform::Rigidbody2D>()) body->SetSimulated(true);
    if (!wheel) continue;
    wheel->SetConnectedBody(carBody);
    wheel->SetUseMotor(true);
    wheel->SetMotor(motr);
  }

  if (!isSaved) {
    GameObject* manager = GameObject::Find(Names::kSaveManager);
    CarKeeper* keeper = manager ? manager->GetComponent<CarKeeper>() : nullptr;
    KRAYLO_EXPECT(keeper, "Massive: no Save_manager with Save; the car is not saved");
    if (keeper) keeper->Saving();
    isSaved = true;
  }

  play = true;
  j = 1;
  if (cancel) cancel->SetActive(true);

  if (!SmoothCamera::target || endless) {
    targetValue = 8.0f;
    speed = 10.0f;
    if (endless) targetValue = 10.0f;
  }

  SmoothCamera::target = carObject;
  if (carObject) SmoothCamera::targetPos = carObject->transform()->position();

  CheckGame();
  if (clr) clr->SetActive(false);
  Destroy();

  if (endless) {
    StoredPreferences::SetString(StoredPreferences::kEndlessTutorial, StoredPreferences::kFlagTrue);
    StartRoutine(StartCheckIdle());
  } else {
    StoredPreferences::SetString(StoredPreferences::kLevelTutorial, StoredPreferences::kFlagTrue);
  }
  platform::Physics2D::SetAutoSimulation(true);
}

platform::Routine Massive::StartCheckIdle() {
  co_await platform::WaitSeconds(kIdleCheckDelay);
  StartIdleCheck();
}

void Massive::CheckGame() {
  const bool running = j == 1;
  if (ps) ps->SetActive(running);
  if (pl) pl->SetActive(!running);
  if (Switch) Switch->SetActive(!running);
  if (Switch_Edge) Switch_Edge->SetActive(running);
}

void Massive::Cancel() {
  // The press on the undo control is the interface's: it drew no stroke and
  // logged nothing, so the last entry names what to undo.
  auto& L = eventLogger;
  if (L.empty()) {
    UndoStrokeOrWheel();
  } else if (L.back() == "line") {
    UndoStrokeOrWheel();
    L.pop_back();
  } else if (!play) {
    DeleteLastWheel();
    L.pop_back();
  }
}

void Massive::UndoStrokeOrWheel() {
  if (!trail.empty()) {
    DeleteLastTrail();
  } else if (!wheels.empty() && !play) {
    DeleteLastWheel();
  } else {
    Error(Localization::Game::error);
  }
}

void Massive::DeleteLastWheel() {
  if (wheels.empty()) return;
  if (GameObject* last = wheels.back().get()) platform::Destroy(last);
  wheels.pop_back();
}

void Massive::Error(const std::string& text) {
  KRAYLO_REQUIRE(error, "Massive: no error window for \"" + text + "\"");
  if (platform::Transform* t = error->transform()->Find(Names::kText))
    if (auto* label = t->gameObject()->GetComponent<platform::Text>()) label->text = text;
  error->SetActive(true);
  if (auto* anim = error->GetComponent<platform::Animation>()) anim->Play("on");
}

void Massive::CloseErr() {
  if (error) error->SetActive(false);
  if (clr) clr->SetActive(true);
  if (play) time = true;
}

void Massive::Restart() {
  SceneChange::Begin(*this, kRestartDelay, [this] { LoadL(); });
}

void Massive::LoadL() {
  SceneChange::Load(platform::SceneManager::GetActiveScene().buildIndex());
}

void Massive::Colors() {
  if (!col) return;
  col->SetActive(true);
  if (auto* anim = col->GetComponent<platform::Animation>()) anim->Play("show");
}

void Massive::Closes() {
  Show(col, false);
}

void Massive::One() {
  ChangeColor(1);
}
void Massive::Two() {
  ChangeColor(2);
}
void Massive::Three() {
  ChangeColor(3);
}
void Massive::Four() {
  ChangeColor(4);
}
void Massive::Five() {
  ChangeColor(5);
}
void Massive::Six() {
  ChangeColor(6);
}
void Massive::Seven() {
  ChangeColor(7);
}
void Massive::Eight() {
  ChangeColor(8);
}
void Massive::Nine() {
  ChangeColor(9);
}

void Massive::ChangeColor(int id) {
  // Any value off the table is kept: it means "no colour" until a real one
  // is chosen, and recolouring simply stops.
  color = id;
  Show(col, false);
}

void Massive::EnableErase() {
  erasing = true;
  loaded = true;
}

void Massive::DisableErase() {
  erasing = false;
  loaded = false;
  Show(Switch, true);
}

void Massive::ToggleErase() {
  if (erasing)
    DisableErase();
  else
    EnableErase();
}

void Massive::Erase() {
  platform::Camera* cam = OwnOrMainCamera(gameObject());
  if (!cam) return;
  const Vector2 at = cam->ScreenToWorldPoint(Vector2(Pointer::Screen()));
  for (GameObject* go : EraseHit::Under(at, wheels)) {
    auto same = [go](const platform::Ref<GameObject>& r) { return r.get() == go; };
    if (go->tag == Tags::kPlayer) std::erase_if(wheels, same);
    std::erase_if(trail, same);
    platform::Destroy(go);
  }
}

}  // namespace game
