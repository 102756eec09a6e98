#include "driving/click_script.h"

#include <nlohmann/json.hpp>

#include "base/game_clock.h"
#include "base/run_end.h"
#include "driving/wheel_control.h"
#include "platform/core/debug.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace game {

namespace {
// Fading in adds 9 × 0.05 = 0.45 over about 0.9 seconds; fading out takes off 10 × 0.05 = 0.5 over
// about 0.5 seconds.
constexpr int kFadeInSteps = 9;
constexpr float kFadeInWait = 0.1f;
constexpr int kFadeOutSteps = 10;
constexpr float kFadeOutWait = 0.05f;
constexpr float kVolumeStep = 0.05f;

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A wheel without a body counts as standing still, so its ramp starts from 0.
float Spin(const WheelControl& w) {
  const auto* body = w.gameObject()->GetComponent<platform::Rigidbody2D>();
  return body ? body->angularVelocity() : 0.0f;
}
}  // namespace

void ClickScript::Awake() {
  audioSource = gameObject()->GetComponent<platform::AudioSource>();
}

void ClickScript::Update() {
  // The hum belongs to a car that moves: silent while the game stands still
  // or the run is over, back if the pedal is still held when play goes on.
  if (audioSource) audioSource->SetMute(Silenced());
  if (!clickedIs) return;
  Show(Swipe, false);
  Show(Swipe1, false);
}

void ClickScript::DumpFields(nlohmann::json& out) const {
  out["clickedIs"] = clickedIs;
}

void ClickScript::Down() {
  // Both ramps first write -ω: the motor picks the wheel up at its own spin.
  for (WheelControl* w : platform::FindObjectsOfType<WheelControl>()) {
    // The spin is read before the motor is switched on. At 300, gas passes -300 and the brake
    // passes 300.
    const float omega = Spin(*w);
    if (isGas) {
      w->EnableMotor(-omega);
      StartRoutine(w->Gas());
    } else {
      w->EnableMotor(omega);
      StartRoutine(w->Drag());
    }
  }
  StartRoutine(UpVolume());
  clickedIs = true;
  Show(Swipe, false);
  Show(Swipe1, false);
}

void ClickScript::Up() {
  platform::Debug::Log(gameObject()->name);
  // Only this button's ramps and fades; the other button may still be held.
  StopAllRoutines();
  // Every wheel rolls free, whichever button let go.
  for (WheelControl* w : platform::FindObjectsOfType<WheelControl>()) w->DisableMotor();
  // Must come after StopAllRoutines(), which would otherwise end this fade too.
  StartRoutine(DownVolume());
  clickedIs = false;
  Show(Swipe, false);
  Show(Swipe1, true);
}

bool ClickScript::Silenced() {
  // Paused, or held after a run ended.
  if (GameClock::Stopped()) return true;
  return GameOverShared::g && GameOverShared::g->isGameOver;
}

// The fades wait in real time: a pedal let go as the game stops must still
// fade out, not hang at its volume until play goes on.
platform::Routine ClickScript::UpVolume() {
  if (audioSource) audioSource->Play();
  for (int i = 0; i < kFadeInSteps; ++i) {
    co_await platform::WaitRealtime(kFadeInWait);
    if (audioSource) audioSource->SetVolume(audioSource->volume() + kVolumeStep);
  }
}

platform::Routine ClickScript::DownVolume() {
  for (int i = 0; i < kFadeOutSteps; ++i) {
    co_await platform::WaitRealtime(kFadeOutWait);
    if (audioSource) audioSource->SetVolume(audioSource->volume() - kVolumeStep);
  }
}

}  // namespace game
