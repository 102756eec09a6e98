/*
 * Turns the zoom buttons into two opposite flags, and separately moves the camera's size towards a
 * shared target. The smoothed value and its speed live in MassiveShared, so each ZoomStep carries
 * on from where the last one ended.
 */
#include "driving/zoom.h"

#include "base/shared_values.h"
#include "driving/repeat_button.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"

namespace game {

namespace {
constexpr float kSmoothTime = 3.0f;
constexpr float kClosest = 5.0f;
constexpr float kFarthest = 50.0f;
}  // namespace

void Zoom::Plus() {
  RepeatButton::plus = true;
  RepeatButton::minus = false;
}

void Zoom::Minus() {
  RepeatButton::plus = false;
  RepeatButton::minus = true;
}

void ZoomStep(platform::Camera& camera) {
  // While building, game time all but stops; the view still follows the
  // zoom controls, in real time.
  const float dt = RepeatButton::NearlyStopped() ? platform::Time::unscaledDeltaTime()
                                                 : platform::Time::deltaTime();
  MassiveShared::smoothedValue =
      platform::Mathf::SmoothDamp(MassiveShared::smoothedValue, MassiveShared::targetValue,
                                  MassiveShared::speed, kSmoothTime, platform::Mathf::Infinity, dt);
  // The clamped value is stored back: with a target of 60 the next step starts from 50 at most,
  // not from beyond the edge.
  MassiveShared::smoothedValue =
      platform::Mathf::Clamp(MassiveShared::smoothedValue, kClosest, kFarthest);
  camera.orthographicSize = MassiveShared::smoothedValue;
}

}  // namespace game
