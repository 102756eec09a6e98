/*
 * Pointer clicks and presses from code share one interactable check.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace platform
