#include "driving/repeat_button.h"

#include "base/game_clock.h"
#include "base/shared_values.h"
#include "platform/core/shared_state.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"

namespace game {

bool RepeatButton::plus = false;
bool RepeatButton::minus = false;

namespace {
// Zooming in is a gentle push, zooming out a stronger one.
constexpr float kInPush = -25.0f;
constexpr float kOutPush = 50.0f;
constexpr float kTargetStep = 0.5f;
// The slider reads 10 at the closest zoom (5) and 1 at the farthest (50).
constexpr float kSliderScale = 50.0f;

const bool kRegistered =
    platform::SharedState::Register("RepeatButton", &RepeatButton::ResetShared);

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RepeatButton::ResetShared() {
  plus = false;
  minus = false;
}

void RepeatButton::WhenMouseDown() {
  isRepeat = true;
  Show(Swipe, false);
  Show(Swipe1, false);
}

void RepeatButton::WhenMouseUp() {
  isRepeat = false;
  Show(Swipe, false);
  Show(Swipe1, true);
}

bool RepeatButton::NearlyStopped() {
  return GameClock::Stopped();
}

void RepeatButton::FixedUpdate() {
  if (!NearlyStopped()) Step();
}

void RepeatButton::Update() {
  if (!NearlyStopped()) {
    realTimeOwed_ = 0.0f;
    return;
  }
  const float step = platform::Time::fixedDeltaTime();
  realTimeOwed_ += platform::Time::unscaledDeltaTime();
  while (realTimeOwed_ >= step) {
    realTimeOwed_ -= step;
    Step();
  }
}

void RepeatButton::Step() {
  if (isRepeat) {
    if (plus) {
      MassiveShared::speed = kInPush;
      MassiveShared::targetValue -= kTargetStep;
    } else if (minus) {
      MassiveShared::speed = kOutPush;
      MassiveShared::targetValue += kTargetStep;
    }
  }
  // The slider may sit on this object or on its first child.
  auto* slider = gameObject()->GetComponentInChildren<platform::Slider>(true);
  platform::Camera* cam = platform::Camera::main();
  // A zoom of zero would show nothing at all; leave the slider where it is.
  if (slider && cam && cam->orthographicSize > 0.0f)
    slider->SetValue(kSliderScale / cam->orthographicSize);
}

}  // namespace game
