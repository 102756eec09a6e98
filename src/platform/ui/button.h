#pragma once
// A control that runs its click listeners when the pointer goes down and up
// on it, as long as it is interactable.
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  // What a click does, for callers that press the button from code.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  std::string TypeName() const override { return "Button"; }
};

}  // namespace platform
