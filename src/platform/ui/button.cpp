/*
 * Runs the click listeners for pointer and code alike, if the button is interactable.
 */
#include "platform/ui/button.h"

#include <cmath>

#include "platform/core/transform.h"

namespace platform {

Vector2 Button::DrawShift() const {
  if (!isPressed() || !IsInteractable() || pressDip <= 0.0f) return {0, 0};
  // The absolute value keeps it sinking under a mirrored scale; 6 units at scale 2 give -12.
  return {0, -pressDip * std::fabs(transform()->lossyScale().y)};
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace platform
