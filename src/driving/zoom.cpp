#include "driving/zoom.h"

#include "driving/repeat_button.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "workshop/massive.h"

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
  Massive::smoothedValue = platform::Mathf::SmoothDamp(
      Massive::smoothedValue, Massive::targetValue, Massive::speed, kSmoothTime,
      platform::Mathf::Infinity, platform::Time::deltaTime());
  Massive::smoothedValue = platform::Mathf::Clamp(Massive::smoothedValue, kClosest, kFarthest);
  camera.orthographicSize = Massive::smoothedValue;
}

}  // namespace game
