/*
 * Decides whether a control can be used and turns that, together with the pressed flag, into a
 * tint. The pointer handlers here only change the flag; the tint follows when ApplyTransition
 * runs.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !destroyMarked() &&
         CanvasGroup::InteractableAt(gameObject());
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Tested before pressed_, so a control locked while it is held down shows disabledColor although
  // the flag is still set.
  if (!IsInteractable()) {
    g->SetTransitionTint(disabledColor);
  } else if (pressed_) {
    g->SetTransitionTint(pressedColor);
  } else {
    g->SetTransitionTint(normalColor);
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTransitionTint(normalColor);
}

}  // namespace platform
