/*
 * Kick only stores a strength and restarts the clock of the instance Awake registered; LateUpdate
 * advances that clock and writes the fading offset to the camera.
 */
#include "driving/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"

namespace game {

platform::Ref<CameraShake> CameraShake::current_;

namespace {
const bool kRegistered = platform::SharedState::Register("CameraShake", &CameraShake::ResetShared);
}  // namespace

void CameraShake::ResetShared() {
  current_ = nullptr;
}

void CameraShake::Kick(float strength) {
  CameraShake* shake = current_.get();
  // The negated test turns away NaN as well as zero and negative strengths.
  if (!shake || !(strength > 0.0f)) return;
  // What is left must be read before the clock restarts: a kick of 1 halfway through a shake of 1
  // gives 0.25 + 1 = 1.25. The cap of 2 holds for each kick, not the sum.
  shake->strength_ = shake->amplitude() + std::min(strength, 2.0f);
  shake->elapsed_ = 0.0f;
}

float CameraShake::amplitude() const {
  if (duration <= 0.0f || elapsed_ >= duration) return 0.0f;
  const float left = 1.0f - elapsed_ / duration;
  return strength_ * left * left;
}

void CameraShake::Awake() {
  current_ = this;
  camera_ = gameObject()->GetComponent<platform::Camera>();
}

void CameraShake::LateUpdate() {
  platform::Camera* camera = camera_.get();
  if (!camera) return;
  elapsed_ += platform::Time::unscaledDeltaTime();
  const float a = amplitude();
  // Two unrelated quick wobbles, so the picture jolts rather than circles.
  camera->shake = a > 0.0f ? platform::Vector3(a * std::sin(elapsed_ * 71.0f),
                                               a * std::cos(elapsed_ * 53.0f), 0.0f)
                           : platform::Vector3();
}

void CameraShake::OnDisable() {
  // Without this the last offset would stay on the camera.
  if (platform::Camera* camera = camera_.get()) camera->shake = platform::Vector3();
}

}  // namespace game
