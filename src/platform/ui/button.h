#pragma once
// A control that runs its click listeners when the pointer goes down and up
// on it, as long as it is interactable. While pressed it sinks a little,
// with everything on it, so a press is felt before the click lands.
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  /// How far the button and all it holds sink while pressed, canvas units; 0 keeps it still.
  float pressDip = 6.0f;

  // The screen pixels it is drawn shifted by now: down by pressDip, scaled
  // as the layout is, while pressed and interactable; nothing otherwise.
  Vector2 DrawShift() const override;

  // What a click does, for callers that press the button from code.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  std::string TypeName() const override { return "Button"; }
};

}  // namespace platform
