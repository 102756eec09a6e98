#pragma once
// A window onto a larger content rectangle that the pointer drags. Let go,
// the content coasts on and slows down (inertia, decelerationRate is the
// share of speed left after one second); pulled past an end it stretches
// with resistance and springs back (Elastic, in about `elasticity` seconds),
// or stops at the end (Clamped). It runs in real time, so it still moves
// while the game's time is stopped. A drag that begins on a child without
// drag handlers of its own drags the view.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/rect.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_scroll_handler.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // The visible window; this object's own rectangle if none is set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;  // wheel steps of 20 canvas units

  UiEvent<Vector2> onValueChanged;  // the normalised position
  UiEvent<PointerEventData&> onBeginDrag;
  UiEvent<PointerEventData&> onEndDrag;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  std::string TypeName() const override { return "ScrollRect"; }

 private:
  RectTransform* view() const;
  // The content's rectangle and the view's, in the view's local space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  // How far the content, moved by delta, is out of the view (0 when inside).
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  bool havePrevious_ = false;
};

}  // namespace platform
