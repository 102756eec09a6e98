#include "driving/virtual_joystick.h"

#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace game {

using platform::Vector2;
using platform::Vector3;

bool VirtualJoystick::isJoystick = false;

void VirtualJoystick::ResetShared() {
  isJoystick = false;
}

namespace {
const bool kRegistered =
    platform::SharedState::Register("VirtualJoystick", &VirtualJoystick::ResetShared);

// The knob leans out of the middle by a third of the pad at most.
constexpr float kKnobReach = 1.0f / 3.0f;

// From a point on the pad (a fraction of its size from the pivot) to -1..1
// across it: a pad pivoted on its far side counts from there.
float Across(float fraction, float pivot) {
  return pivot == 1.0f ? 2.0f * fraction + 1.0f : 2.0f * fraction - 1.0f;
}
}  // namespace

void VirtualJoystick::Start() {
  bgImg = gameObject()->GetComponent<platform::Image>();
  // The pad's own picture comes first; the next one down is the knob's.
  const std::vector<platform::Image*> images =
      gameObject()->GetComponentsInChildren<platform::Image>();
  jsImg = images.size() > 1 ? images[1] : nullptr;
  InputDirection = Vector3::zero();
}

void VirtualJoystick::OnPointerDown(platform::PointerEventData& eventData) {
  isJoystick = true;
  held_ = true;
  OnDrag(eventData);
}

void VirtualJoystick::OnDrag(platform::PointerEventData& eventData) {
  if (!bgImg) return;
  const platform::RectTransform* pad = platform::RectTransform::Of(bgImg->gameObject());
  Vector2 p;
  if (!pad || !pad->ScreenPointToLocalPoint(eventData.position, p)) return;
  const Vector2 size = pad->size();
  if (size.x == 0.0f || size.y == 0.0f) return;
  const Vector2 pivot = pad->pivot();
  Vector3 direction(Across(p.x / size.x, pivot.x), Across(p.y / size.y, pivot.y), 0.0f);
  if (direction.magnitude() > 1.0f) direction = direction.normalized();
  InputDirection = direction;
  PlaceKnob();
}

void VirtualJoystick::OnPointerUp(platform::PointerEventData& /*eventData*/) {
  Release();
}

void VirtualJoystick::OnDisable() {
  // Hidden or unloaded under the finger: the pens would otherwise wait for
  // a release that never comes, in this scene and every later one.
  if (held_) Release();
}

void VirtualJoystick::Release() {
  held_ = false;
  isJoystick = false;
  InputDirection = Vector3::zero();
  PlaceKnob();
}

void VirtualJoystick::PlaceKnob() {
  if (!bgImg || !jsImg) return;
  platform::RectTransform* knob = platform::RectTransform::Of(jsImg->gameObject());
  const platform::RectTransform* pad = platform::RectTransform::Of(bgImg->gameObject());
  if (!knob || !pad) return;
  const Vector2 size = pad->size();
  knob->SetAnchoredPosition(
      {InputDirection.x * size.x * kKnobReach, InputDirection.y * size.y * kKnobReach});
}

float VirtualJoystick::Horizontal() const {
  return InputDirection.x != 0.0f ? InputDirection.x : platform::Input::GetAxis("Horizontal");
}

float VirtualJoystick::Vertical() const {
  return InputDirection.y != 0.0f ? InputDirection.y : platform::Input::GetAxis("Vertical");
}

}  // namespace game
