#pragma once
// A value between minValue and maxValue, shown by a fill and a handle that
// the pointer drags: a press on the track jumps the handle there, a press on
// the handle keeps the grip where it took it.
#include "platform/core/ref.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const;
  // Held within the range (rounded for whole numbers); listeners hear a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  std::string TypeName() const override { return "Slider"; }
  void Awake() override;
  void DumpFields(nlohmann::json& out) const override;

 private:
  float Clamped(float v) const;
  bool horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  }
  bool reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  void FollowPointer(const PointerEventData& e);

  float value_ = 0.0f;
  Vector2 grip_;  // where the handle was taken, from its centre
};

}  // namespace platform
