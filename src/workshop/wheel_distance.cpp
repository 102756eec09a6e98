/*
 * Moves two wheels and their joint anchors by equal, opposite amounts as a slider leaves its
 * middle. Start records the original places and anchors, and SetDistance works from those records,
 * so Start must come first.
 */
#include "workshop/wheel_distance.h"

#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/storage/player_prefs.h"

namespace game {

namespace {
// Nothing ever writes this key; an earlier version of the game did.
constexpr std::string_view kSliderPos = "sliderPos";
constexpr float kMiddle = 0.5f;
}  // namespace

void WheelDistance::Start() {
  KRAYLO_REQUIRE(wheelLeft && wheelRight && slider, "WheelDistance: needs two wheels and a slider");
  const platform::Vector3 l = wheelLeft->transform()->position();
  const platform::Vector3 r = wheelRight->transform()->position();
  defaultLeft = {l.x, l.y};
  defaultRight = {r.x, r.y};
  defaultAnchorLeft = wheelLeft->connectedAnchor();
  defaultAnchorRight = wheelRight->connectedAnchor();
  slider->SetValueWithoutNotify(platform::PlayerPrefs::HasKey(kSliderPos)
                                    ? platform::PlayerPrefs::GetFloat(kSliderPos, kMiddle)
                                    : kMiddle);
  // The slider was set without notifying, so the spread is applied by a direct call.
  SetDistance();
}

void WheelDistance::SetDistance() {
  if (!wheelLeft || !wheelRight || !slider || offset == 0.0f) return;
  // With offset 0.5, a slider at 0.75 gives (0.75 - 0.5) / 0.5 = 0.5 units outwards for each
  // wheel; below the middle the sign turns and they close in.
  const float a = (slider->value() - kMiddle) / offset;
  platform::Transform* left = wheelLeft->transform();
  platform::Transform* right = wheelRight->transform();
  // Measured from the recorded x, so repeated calls do not add up; the current height is kept.
  left->SetPosition({defaultLeft.x - a, left->position().y, 0.0f});
  right->SetPosition({defaultRight.x + a, right->position().y, 0.0f});
  wheelLeft->SetConnectedAnchor({defaultAnchorLeft.x - a, defaultAnchorLeft.y});
  wheelRight->SetConnectedAnchor({defaultAnchorRight.x + a, defaultAnchorRight.y});
}

void WheelDistance::EnableDrawing() {
  if (Swipe) Swipe->SetActive(true);
}

void WheelDistance::DisableDrawing() {
  if (Swipe) Swipe->SetActive(false);
}

}  // namespace game
