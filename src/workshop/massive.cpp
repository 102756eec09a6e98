#include "workshop/massive.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "garage/stored_preferences.h"
#include "platform/core/shared_state.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"

namespace game {

using platform::Color;
using platform::GameObject;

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
  // No car strokes while erasing: a press there is meant for the eraser,
  // which takes the press here once it exists.
  if (erasing && Switch) Switch->SetActive(false);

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
  if (platform::Camera* cam = OwnOrMainCamera(gameObject())) cam->orthographicSize = smoothedValue;
}

void Massive::DumpFields(nlohmann::json& out) const {
  int live = 0;
  for (const auto& t : trail) live += t ? 1 : 0;
  out["workshop"] = {{"trail", trail.size()},
                     {"trailLive", live},
                     {"wheels", wheels.size()},
                     {"color", color},
                     {"time", time},
                     {"play", play},
                     {"eventLogger", eventLogger},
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

}  // namespace game
