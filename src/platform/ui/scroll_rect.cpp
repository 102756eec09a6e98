/*
 * Moves a content rectangle behind a view by changing its anchored position. Bounds measures both
 * in the view's local space, Offset turns that into the correction needed to cover the view, and
 * SetContentPosition applies moves while respecting locked axes. Drag handlers place the content
 * directly; LateUpdate then measures its speed while dragging, or coasts and springs back after
 * release. It also reports movement from any source by comparing positions between frames.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/time/time.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float Along(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float& Along(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Pulling past an end moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // Approaches viewSize without reaching it. For a pull of 100 in a view of 200, 1 - 1 / 1.275 is
  // about 0.216, so the content goes about 43 past the end.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  vb = v->rect();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vector3& w : corners) {
    Vector2 p;
    // Fails when the view is squashed; callers must not use the rectangles then.
    if (!v->ScreenPointToLocalPoint({w.x, w.y}, p)) return false;
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  // Content smaller than the view behaves as if it filled the view, spread
  // about its pivot: it has nowhere to scroll to.
  const Vector2 piv = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float size = Along(hi, axis) - Along(lo, axis);
    const float viewSize = axis == 0 ? vb.width : vb.height;
    if (size < viewSize) {
      // Content 60 high in a view of 100 has 40 to spare: pivot 0.5 adds 20 at both ends, while
      // pivot 1 adds all 40 below and leaves the top where it is.
      const float extra = viewSize - size;
      Along(lo, axis) -= extra * Along(piv, axis);
      Along(hi, axis) += extra * (1.0f - Along(piv, axis));
    }
  }
  cb = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect cb, vb;
  if (!Bounds(cb, vb)) return offset;
  const bool on[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!on[axis]) continue;
    // A gap at the low end gives a negative offset: content starting at 30 in a view starting at 0
    // gives -30. Bounds has made the content at least as large as the view, so one branch per axis
    // is enough.
    const float lo = (axis == 0 ? cb.xMin() : cb.yMin()) + Along(delta, axis);
    const float hi = (axis == 0 ? cb.xMax() : cb.yMax()) + Along(delta, axis);
    const float vlo = axis == 0 ? vb.xMin() : vb.yMin(), vhi = axis == 0 ? vb.xMax() : vb.yMax();
    if (lo > vlo) {
      Along(offset, axis) = vlo - lo;
    } else if (hi < vhi) {
      Along(offset, axis) = vhi - hi;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  // A locked axis keeps its present place, so callers may compute both axes freely.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (!(p == now)) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Ends any coasting before a drag begins, so the drag's measured speed builds up from zero.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = view();
  // From the press, not from where the threshold was crossed: the content
  // stays under the finger.
  if (!content || !v || !v->ScreenPointToLocalPoint(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Set after both starting points are known, because OnDrag works from them.
  dragging_ = true;
  onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = view();
  Vector2 local;
  if (!dragging_ || !content || !v || !v->ScreenPointToLocalPoint(e.position, local)) return;
  // Taken from the start of the drag and not from the last frame, so resistance does not add up
  // and the content meets the pointer again on the way back.
  Vector2 position = contentStart_ + (local - pointerStart_);
  // Bounds measures the content where it is now, so the offset is asked for the move from there.
  const Vector2 offset = Offset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect vb = v->rect();
    // The offset has already brought the position back to the end; subtracting the opposite-signed
    // pull lets it reach past by the damped amount.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, vb.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, vb.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  // velocity_ is kept, and LateUpdate coasts on with it.
  dragging_ = false;
  onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta * (20.0f * scrollSensitivity);
  // Wheel away from the user shows what lies above (or, in a row, to the left).
  if (!vertical && horizontal) d = {d.y, 0.0f};
  // One step up at sensitivity 1 gives d.y = 20 and lowers the content by 20, which uncovers what
  // is above. An Elastic view may pass its end here and is brought back by LateUpdate.
  Vector2 position = content->anchoredPosition() + Vector2{d.x, -d.y};
  if (movementType == MovementType::Clamped)
    position += Offset(position - content->anchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  Vector2 position = c->anchoredPosition();
  if (dt > 0.0f && !dragging_) {
    const Vector2 offset = Offset({});
    if (offset.sqrMagnitude() > 0.0f || velocity_.sqrMagnitude() > 0.0f) {
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Along(velocity_, axis);
        float& p = Along(position, axis);
        const float off = Along(offset, axis);
        if (movementType == MovementType::Elastic && off != 0.0f) {
          // The target p + off is the nearest end. The spring takes over the coasting speed
          // through v, so there is no jerk when the content crosses the end.
          p = Mathf::SmoothDamp(p, p + off, v, elasticity, Mathf::Infinity, dt);
          if (std::fabs(v) < 1.0f) v = 0.0f;
        } else if (inertia) {
          // The power of dt makes the slowing independent of the frame rate: at 0.135, a speed of
          // 1000 is 135 after one second, however many frames that took. The cut below 1 lets the
          // motion come to an end.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1.0f) v = 0.0f;
          p += v * dt;
        } else {
          v = 0.0f;
        }
      }
      if (movementType == MovementType::Clamped)
        position += Offset(position - c->anchoredPosition());
      SetContentPosition(position);
      // Read back because a locked axis refused its new value; the comparison below would
      // otherwise see a move that never happened.
      position = c->anchoredPosition();
    }
  }
  if (dt > 0.0f && dragging_ && inertia && havePrevious_) {
    const Vector2 measured = (position - previousPosition_) / dt;
    // Smooths out uneven frames: 10 units in 0.02 seconds is a speed of 500, and a weight of 0.2
    // takes velocity_ from 0 to 100. Holding still before release lets the speed die away.
    velocity_ = velocity_ + (measured - velocity_) * Mathf::Clamp01(dt * 10.0f);
  }
  // The first pass just records the position. Later ones also catch moves by the wheel or by the
  // setters.
  if (!havePrevious_ || !(position == previousPosition_)) {
    if (havePrevious_) onValueChanged.Invoke(normalizedPosition());
    previousPosition_ = position;
    havePrevious_ = true;
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  Vector2 n;
  const float spanX = cb.width - vb.width, spanY = cb.height - vb.height;
  // With content 300 wide starting at -50 and a view 100 wide starting at 0, this is 50 / 200 =
  // 0.25. With no span to divide by, the answer is 0 or 1 by the side the content lies on.
  n.x = spanX > 0.0f ? (vb.xMin() - cb.xMin()) / spanX : (vb.xMin() > cb.xMin() ? 1.0f : 0.0f);
  n.y = spanY > 0.0f ? (vb.yMin() - cb.yMin()) / spanY : (vb.yMin() > cb.yMin() ? 1.0f : 0.0f);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  SetHorizontalNormalizedPosition(n.x);
  SetVerticalNormalizedPosition(n.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  Rect cb, vb;
  if (!content || !Bounds(cb, vb) || !std::isfinite(x)) return;
  const float span = cb.width - vb.width;
  // The reverse of normalizedPosition(): 0.25 of a span of 200 puts the left edge at -50. Values
  // outside 0..1 are not clamped and place the content past an end.
  const float wanted = vb.xMin() - x * span;  // where the content's left edge goes
  Vector2 p = content->anchoredPosition();
  p.x += wanted - cb.xMin();
  const bool was = horizontal;
  // Unlocked for this one call, since SetContentPosition would ignore the new value on a locked
  // axis.
  horizontal = true;
  SetContentPosition(p);
  horizontal = was;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  Rect cb, vb;
  if (!content || !Bounds(cb, vb) || !std::isfinite(y)) return;
  const float span = cb.height - vb.height;
  // At y = 1 the content's bottom lies a full span below the view's, so their tops meet.
  const float wanted = vb.yMin() - y * span;
  Vector2 p = content->anchoredPosition();
  p.y += wanted - cb.yMin();
  const bool was = vertical;
  vertical = true;
  SetContentPosition(p);
  vertical = was;
}

}  // namespace platform
