#pragma once
// The common part of every control: whether it can be used now, and the
// tint it gives its graphic while pressed or disabled. A control that cannot
// be used still takes the pointer, so a press on a locked button never falls
// through to what lies behind it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace platform {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // The graphic the tint goes to; the graphic on the same object if none is set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78431373f, 0.78431373f, 0.78431373f, 1.0f};
  Color disabledColor{0.78431373f, 0.78431373f, 0.78431373f, 0.5f};

  // Interactable, allowed by the groups above it, and switched on.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  // Puts the tint for the current state on the target graphic.
  void ApplyTransition();
  // Screen pixels the control and all it holds are drawn shifted by now;
  // none unless a kind of control moves when pressed.
  virtual Vector2 DrawShift() const { return {0, 0}; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void Awake() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace platform
