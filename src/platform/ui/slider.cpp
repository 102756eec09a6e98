/*
 * Keeps a number inside a range and converts between it, a 0..1 fraction and a pointer position.
 * FollowPointer turns the position into a fraction, which goes through SetNormalizedValue to
 * SetValue; that stores the number, moves the fill and handle anchors and then tells the listeners
 * of a change. The stored number is clamped again on each read, so limits changed later still
 * hold. OnPointerDown sets the grip that a following OnDrag subtracts.
 */
#include "platform/ui/slider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // The limits are sorted because minValue may be the larger: with 10 and 0 the value is still
  // held in 0..10.
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = std::fmin(std::fmax(v, lo), hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
  return Clamped(value_);
}

void Slider::SetValue(float v) {
  const float before = value();
  SetValueWithoutNotify(v);
  // Both sides are clamped readings, so with wholeNumbers a move from 2.2 to 2.4 stays at 2 and
  // notifies nobody.
  if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float n) {
  if (!std::isfinite(n)) return;
  n = std::fmin(std::fmax(n, 0.0f), 1.0f);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  auto along = [axis](Vector2 v, float a) {
    (axis == 0 ? v.x : v.y) = a;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // A reversed fill grows from the far end: n = 0.3 spans anchors 0.7 to 1.
    if (reversed()) {
      lo = along(lo, 1.0f - n);
      hi = along(hi, 1.0f);
    } else {
      lo = along(lo, 0.0f);
      hi = along(hi, n);
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed() ? 1.0f - n : n;
    handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = RectTransform::Of(gameObject());
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  local -= grip_;
  const Rect r = area->rect();
  const float span = horizontal() ? r.width : r.height;
  if (span <= 0.0f) return;
  float n = horizontal() ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  grip_ = {};
  if (RectTransform* h = handleRect.get(); h && h->ContainsScreenPoint(e.position)) {
    // Keep the handle under the finger where it was taken, in the area's units.
    RectTransform* area = h->parentRect();
    Vector2 pointer, centre;
    if (area && area->ScreenPointToLocalPoint(e.position, pointer) &&
        area->ScreenPointToLocalPoint(h->centerOnScreen(), centre))
      grip_ = pointer - centre;
    // A press on the handle only records the grip; the value waits for a drag.
    return;
  }
  FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::Awake() {
  Selectable::Awake();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::DumpFields(nlohmann::json& out) const {
  // Rounded in double to six decimals, so a float 0.1 is written as 0.1 and not 0.10000000149.
  out["value"] = std::round(value() * 1e6) / 1e6;
}

}  // namespace platform
