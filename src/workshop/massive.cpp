#include "workshop/massive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "driving/smooth_camera.h"
#include "driving/zoom.h"
#include "garage/save.h"
#include "garage/stored_preferences.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/scene_change.h"
#include "workshop/center_ofmass.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

bool Massive::time = false;
bool Massive::play = false;
float Massive::targetValue = 1.0f;
float Massive::speed = 0.0f;
float Massive::smoothedValue = 0.0f;
std::vector<std::string> Massive::eventLogger;
int Massive::playCount = 0;

namespace {

// Time scale while the car is being built: all but stopped, so that routines
// waiting in game time still creep on.
constexpr float kStoppedTimeScale = 0.0001f;
// How far the camera may look down on the car before the car counts as fallen.
constexpr float kFallDistance = 50.0f;
// Game time after a launch in the endless run before idling is watched.
constexpr float kIdleCheckDelay = 1.5f;
// The fade of a restart, in real seconds.
constexpr float kRestartDelay = 0.7f;
// Slower than this, the game is stopped and a reload shows "Loading".
constexpr float kLoadingBelow = 0.1f;

// The eraser takes what lies within this many world units of the finger.
constexpr float kEraseRadius = 0.5f;

// The look over the level: how far out it zooms and how hard it pushes.
constexpr float kLookZoom = 20.0f;
constexpr float kLookPush = 15.0f;
// Coming back, the view settles on the car a little wider than while
// driving, or at the workshop's own zoom when there is no car to go to.
constexpr float kLookBackAtCar = 15.0f;
constexpr float kWorkshopZoom = 5.0f;
// The cameras of play scenes hang this far in front of the world.
constexpr float kCameraDepth = -10.0f;
// The glide home starts at this speed and gains a unit every frame; the zoom
// closes half a unit a frame. It never takes longer than kLookFrames.
constexpr float kGlideSpeed = 20.0f;
constexpr float kZoomInPerFrame = 0.5f;
constexpr int kLookFrames = 400;
// Closer than this (squared) the camera is home.
constexpr float kHome = 1e-10f;
// The zoom never leaves this range (the zoom step's clamp).
constexpr float kClosestZoom = 5.0f;
constexpr float kFarthestZoom = 50.0f;

void Show(const platform::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Hands the launched car to the endless run's stall detector, once there is one.
void StartIdleCheck() {}

struct Rgb {
  int r, g, b;
};
constexpr std::array<Rgb, 18> kStrokeColors{{{48, 47, 65},
                                             {0, 19, 127},
                                             {124, 10, 0},
                                             {91, 127, 0},
                                             {255, 216, 0},
                                             {127, 0, 55},
                                             {0, 0, 0},
                                             {255, 255, 255},
                                             {255, 127, 127},
                                             {166, 88, 154},
                                             {26, 149, 124},
                                             {213, 163, 0},
                                             {128, 72, 192},
                                             {245, 255, 151},
                                             {132, 193, 97},
                                             {202, 202, 202},
                                             {157, 170, 255},
                                             {199, 163, 192}}};

float Channel(float stored) {
  return std::clamp(stored, 0.0f, 1.0f);
}

platform::Camera* OwnOrMainCamera(const GameObject* go) {
  if (auto* cam = go->GetComponent<platform::Camera>()) return cam;
  return platform::Camera::main();
}

const bool kRegistered = platform::SharedState::Register("Massive", &Massive::ResetShared);

}  // namespace

void Massive::ResetShared() {
  time = false;
  play = false;
  targetValue = 1.0f;
  speed = 0.0f;
  smoothedValue = 0.0f;
  eventLogger.clear();
  playCount = 0;
}

bool Massive::StrokeColor(int index, Color& out) {
  if (index < 1 || index > static_cast<int>(kStrokeColors.size())) return false;
  const Rgb& e = kStrokeColors[static_cast<std::size_t>(index - 1)];
  out = Color(static_cast<float>(e.r) / 255.0f, static_cast<float>(e.g) / 255.0f,
              static_cast<float>(e.b) / 255.0f, 1.0f);
  return true;
}

void Massive::Awake() {
  time = false;
  platform::Time::SetTimeScale(kStoppedTimeScale);

  // A damaged store could hold colour values outside 0..1 (the absent-key
  // fallbacks are 255 and 236); the camera only ever gets a real colour.
  if (auto stored = StoredPreferences::GetBackgroundColour()) {
    if (platform::Camera* cam = OwnOrMainCamera(gameObject()))
      cam->backgroundColor =
          Color(Channel(stored->r), Channel(stored->g), Channel(stored->b), Channel(stored->a));
  }

  playCount = StoredPreferences::GetInt(StoredPreferences::kPlayCount);
}

void Massive::Start() {
  // Nothing may move while the car is built; the launch switches stepping back on.
  platform::Physics2D::SetAutoSimulation(false);
  eventLogger.clear();
  defaultPos = transform()->position();

  c = 0;
  play = false;
  targetValue = 5.0f;
  smoothedValue = 5.0f;

  color = 1;
  if (m) StrokeColor(color, m->color);

  if (col) col->SetActive(false);
  if (error) error->SetActive(false);

  motr.motorSpeed = static_cast<float>(move_speed);
  motr.maxMotorTorque = static_cast<float>(move_mot);
}

void Massive::Update() {
  // No car strokes while erasing: a press in the world is meant for the eraser.
  if (erasing) {
    if (Switch) Switch->SetActive(false);
    // A press on a tool or on the wheel strip is meant for that control, not
    // for whatever part of the car happens to lie under it.
    if (platform::Input::GetMouseButtonDown(0) && !PointerOnControl()) Erase();
  }

  if (CarFell()) {
    // Game over begins here once the game-over controller exists.
  }

  platform::Time::SetTimeScale(time ? 1.0f : kStoppedTimeScale);

  ColourNewestStroke();

  if (!isAnimation) Zoom();
}

bool Massive::CarFell() const {
  if (!play || isLook || endless || !Car) return false;
  return transform()->position().y - Car->position().y > kFallDistance;
}

void Massive::ColourNewestStroke() {
  if (trail.empty() || play || loaded) return;
  Color c32;
  if (!StrokeColor(color, c32)) return;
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
}

void Massive::GetAll() {
  trail.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag("trail")) {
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
  if (GameObject* go = GameObject::FindWithTag("delete")) platform::Destroy(go);
}

void Massive::Click() {
  platform::Physics2D::SetAutoSimulation(true);
  if (wheels.empty()) {
    Error("Use at least one wheel!");
    return;
  }
  // The press on the launch button drew the newest stroke; a car needs one more.
  if (trail.size() < 2) {
    Error("You don't draw car!");
    return;
  }
  if (erasing) DisableErase();

  if (c == 0 && Car) {
    Car->gameObject()->AddComponent<centerOfmass>();
    c += 1;
  }

  playCount += 1;
  StoredPreferences::SetString(StoredPreferences::kTutorial, StoredPreferences::kFlagTrue);
  StoredPreferences::SetInt(StoredPreferences::kPlayCount, playCount);

  if (TwoCanvas) TwoCanvas->SetActive(false);

  time = true;
  platform::Time::SetTimeScale(1.0f);

  GameObject* carObject = GameObject::Find("Car");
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
    GameObject* manager = GameObject::Find("Save_manager");
    if (Save* save = manager ? manager->GetComponent<Save>() : nullptr)
      save->Saving();
    else
      platform::Debug::LogError("Massive: no Save_manager with Save; the car is not saved");
    isSaved = true;
  }

  play = true;
  j = 1;
  Del();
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
  // The stall detector of the endless run comes later; until then there is
  // no one to hand the car over to.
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
  auto& L = eventLogger;
  auto dropLast = [&L](std::size_t n) {
    for (std::size_t i = 0; i < n && !L.empty(); ++i) L.pop_back();
  };
  if (L.size() < 2) {
    DeleteLastTrail();
    UndoStrokeOrWheel();
    dropLast(1);
  } else if (L[L.size() - 2] == "line") {
    DeleteLastTrail();
    UndoStrokeOrWheel();
    dropLast(2);
  } else if (!play) {
    DeleteLastWheel();
    dropLast(2);
  }
}

void Massive::UndoStrokeOrWheel() {
  if (!trail.empty()) {
    DeleteLastTrail();
  } else if (!wheels.empty() && !play) {
    DeleteLastWheel();
  } else {
    Error("You don't draw car!");
  }
}

void Massive::DeleteLastWheel() {
  if (wheels.empty()) return;
  if (GameObject* last = wheels.back().get()) platform::Destroy(last);
  wheels.pop_back();
}

void Massive::Error(const std::string& text) {
  if (!error) {
    platform::Debug::LogError("Massive: no error window for \"" + text + "\"");
    return;
  }
  if (platform::Transform* t = error->transform()->Find("Text"))
    if (auto* label = t->gameObject()->GetComponent<platform::Text>()) label->text = text;
  error->SetActive(true);
  if (auto* anim = error->GetComponent<platform::Animation>()) anim->Play("on");
}

void Massive::CloseErr() {
  if (error) error->SetActive(false);
  if (!trail.empty()) DeleteLastTrail();
  if (clr) clr->SetActive(true);
  if (play) time = true;
}

void Massive::Restart() {
  SceneChange::Begin(*this, kRestartDelay, [this] { LoadL(); });
}

void Massive::LoadL() {
  SceneChange::Load(platform::SceneManager::GetActiveScene().buildIndex(), kLoadingBelow);
}

bool Massive::PointerOnControl() const {
  platform::EventSystem* events = platform::EventSystem::current();
  if (!events) return false;
  GameObject* hit = events->RaycastTop(Vector2(platform::Input::mousePosition()));
  for (platform::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go->GetComponent<platform::Selectable>() || go->GetComponent<platform::ScrollRect>())
      return true;
  }
  return false;
}

void Massive::Colors() {
  if (!col) return;
  col->SetActive(true);
  if (auto* anim = col->GetComponent<platform::Animation>()) anim->Play("show");
}

void Massive::Closes() {
  Show(col, false);
  DeleteLastTrail();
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
  DeleteLastTrail();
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

namespace {

// Placed wheels wait for the launch with their bodies out of the simulation,
// where the physics queries do not see them; the eraser still has to.
bool WheelUnder(const GameObject& wheel, Vector2 at, float radius) {
  if (!wheel.activeInHierarchy() || wheel.layer == platform::Physics2D::kIgnoreRaycastLayer)
    return false;
  const Vector3 s = wheel.transform()->lossyScale();
  const float grow = std::max(std::fabs(s.x), std::fabs(s.y));
  for (auto* circle : wheel.GetComponents<platform::CircleCollider2D>()) {
    if (!circle->isActiveAndEnabled()) continue;
    const Vector2 centre(
        wheel.transform()->TransformPoint(Vector3(circle->offset().x, circle->offset().y, 0.0f)));
    if (Vector2::Distance(centre, at) <= circle->radius() * grow + radius) return true;
  }
  return false;
}

}  // namespace

void Massive::Erase() {
  platform::Camera* cam = OwnOrMainCamera(gameObject());
  if (!cam) return;
  const Vector2 at = cam->ScreenToWorldPoint(Vector2(platform::Input::mousePosition()));
  std::vector<GameObject*> under;
  auto note = [&under](GameObject* go) {
    if (std::find(under.begin(), under.end(), go) == under.end()) under.push_back(go);
  };
  for (platform::Collider2D* hit : platform::Physics2D::OverlapCircleAll(at, kEraseRadius))
    note(hit->gameObject());
  for (const auto& w : wheels)
    if (w && WheelUnder(*w, at, kEraseRadius)) note(w.get());

  for (GameObject* go : under) {
    if (go->tag != "trail" && go->tag != "Player") continue;
    // The car root carries every stroke; erasing it would take the whole car.
    if (go->name == "Car") continue;
    auto same = [go](const platform::Ref<GameObject>& r) { return r.get() == go; };
    if (go->tag == "Player") std::erase_if(wheels, same);
    std::erase_if(trail, same);
    platform::Destroy(go);
  }
}

void Massive::SetFollow(bool on) {
  if (auto* follow = gameObject()->GetComponent<SmoothCamera>()) follow->SetEnabled(on);
}

void Massive::ResetZoomSlider() {
  // The slider sits on the zoom object or on its first child.
  if (!RepeatButton) return;
  auto* slider = RepeatButton->GetComponent<platform::Slider>();
  if (!slider && RepeatButton->transform()->childCount() > 0)
    slider = RepeatButton->transform()->GetChild(0)->gameObject()->GetComponent<platform::Slider>();
  if (slider) slider->SetValue(1.0f);
}

void Massive::LookLevel() {
  SetFollow(false);
  targetValue = kLookZoom;
  speed = kLookPush;
  // The finish arrow takes this camera as its pivot here, once levels have one.
  isLook = true;
  play = true;
  // Presses now draw roads, as while driving.
  Show(Switch, false);
  Show(Switch_Edge, true);
  // Game time runs for the look, but the world holds still.
  time = true;
  platform::Physics2D::SetAutoSimulation(false);
}

void Massive::CancelLookLevel() {
  StartRoutine(LookLevelAnimation());
}

platform::Routine Massive::LookLevelAnimation() {
  Show(clr, false);
  Show(pl, false);
  isAnimation = true;

  platform::Transform* view = transform();
  // Held by handle: the routine outlives this frame, the camera might not.
  const platform::Ref<platform::Camera> cam = OwnOrMainCamera(gameObject());
  const float startTime = platform::Time::time();
  // Measured to home before a car may move it: the glide's pace follows how
  // far the camera is from where the scene began.
  const float journeyLength = Vector3::Distance(view->position(), defaultPos);
  float spedd = kGlideSpeed;

  ResetZoomSlider();

  float z = kWorkshopZoom;
  if (GameObject* car = SmoothCamera::target.get()) {
    const Vector3 at = car->transform()->position();
    defaultPos = Vector3(at.x, at.y, kCameraDepth);
    z = kLookBackAtCar;
  }
  smoothedValue = z;
  targetValue = z;
  int dontLoop = 0;

  auto zoom = [&cam] { return cam ? cam->orthographicSize : 0.0f; };
  while (((view->position() - defaultPos).sqrMagnitude() >= kHome || zoom() > targetValue) &&
         dontLoop < kLookFrames) {
    const float elapsed = platform::Time::time() - startTime;
    // With no way to cover the glide is done as soon as any time has passed;
    // at its very first moment there is no pace at all and the camera stays.
    bool glide = true;
    float t = 1.0f;
    if (journeyLength > 0.0f)
      t = platform::Mathf::Clamp(elapsed * spedd / journeyLength, 0.0f, 1.0f);
    else
      glide = elapsed > 0.0f;
    if (glide) {
      const Vector3 p = view->position();
      view->SetPosition(p + (defaultPos - p) * t);
    }
    spedd += 1.0f;
    if (cam) cam->orthographicSize = std::max(cam->orthographicSize - kZoomInPerFrame, targetValue);
    co_await platform::NextFrame();
    ++dontLoop;
  }
  view->SetPosition(defaultPos);

  isAnimation = false;
  isLook = false;
  time = false;
  play = false;

  Show(TwoCanvas, true);
  Show(clr, true);
  Show(Switch_Edge, false);
  SetFollow(true);
  platform::Physics2D::SetAutoSimulation(true);
  Show(pl, true);

  if (SmoothCamera::target) {
    // A car had been launched before the look: it drives on.
    Show(ps, true);
    Click();
  } else {
    Show(clr, true);
    Show(Switch, true);
  }
}

void Massive::Pause() {
  j = 0;
  // The press on the stop control drew a stroke if a pen was out.
  Del();
  time = false;
  platform::Time::SetTimeScale(kStoppedTimeScale);
  platform::Physics2D::SetAutoSimulation(true);
  if (endless) ResetZoomSlider();
  play = false;
  Destroy();
  Show(cancel, false);
}

platform::Routine Massive::WaitForAnimation() {
  targetValue = kWorkshopZoom;
  speed = -2.0f * smoothedValue;
  // The view cannot go past the zoom's range, so a target beyond it counts
  // as reached at the edge; otherwise the wait would never end.
  co_await platform::WaitUntil([] {
    return smoothedValue == platform::Mathf::Clamp(targetValue, kClosestZoom, kFarthestZoom);
  });
  time = false;
  platform::Time::SetTimeScale(kStoppedTimeScale);
  if (endless) ResetZoomSlider();
  play = false;
  platform::Physics2D::SetAutoSimulation(true);
  Destroy();
  Show(clr, true);
  Show(cancel, false);
}

}  // namespace game
