/*
 * Computes an interface rectangle from its parent's rectangle, and keeps the Transform's local
 * position in step with it. The size is worked out anew on each call by walking up the parents,
 * while the place is the anchors' reference point plus the anchored position. Setters save the
 * anchored position, change a field, put the position back against the new reference and then let
 * the children follow. laidOutAgainst_ holds the reference last used, so a later change in the
 * parent becomes a plain shift.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  // Looks at the direct parent alone. Without a rectangle there, the parent counts as having no
  // size and the reference point is the parent's origin.
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const Rect pr = parent->rect();
  // The pivot picks the point between the two anchors. In a parent 200 wide with its pivot in the
  // middle, anchors 0 and 1 with pivot 0.25 give 0.25, so the reference is -100 + 50 = -50.
  const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return Vector2{pr.x, pr.y} + Mul(pr.size(), anchor);
}

Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  // A parent 200 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 180; with pivot 0.5
  // the rectangle runs from -90 to 90.
  const Vector2 s = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchoredPosition() const {
  return Vector2(transform()->localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  if (!Finite(p)) return;
  const Vector2 ref = AnchorReference();
  const Vector3 old = transform()->localPosition();
  transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, old.z});
  // Must be recorded with the position, or the next ParentRectChanged would shift by a difference
  // already included here.
  laidOutAgainst_ = ref;
  remembered_ = true;
}

void RectTransform::Remember() {
  laidOutAgainst_ = AnchorReference();
  remembered_ = true;
}

void RectTransform::ChildrenFollow() {
  for (Transform* c : transform()->children())
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
  const Vector2 ref = AnchorReference();
  // Shifting by the difference keeps moves made directly on the Transform. If a parent with a
  // centred pivot grows from 200 to 300, a child anchored at its left edge goes from reference
  // -100 to -150 and moves by -50.
  if (remembered_ && !(ref == laidOutAgainst_)) {
    const Vector3 p = transform()->localPosition();
    const Vector2 d = ref - laidOutAgainst_;
    transform()->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
  }
  laidOutAgainst_ = ref;
  remembered_ = true;
  // Passed on even when the reference stood still, because a stretched rectangle may still have
  // changed size.
  ChildrenFollow();
}

template <class Fn>
void RectTransform::KeepingAnchoredPosition(Fn&& change) {
  // Read before the change: afterwards the reference may differ, and the same local position would
  // give another anchored position.
  const Vector2 kept = anchoredPosition();
  change();
  SetAnchoredPosition(kept);
  ChildrenFollow();
}

void RectTransform::SetAnchorMin(Vector2 a) {
  if (Finite(a)) KeepingAnchoredPosition([&] { anchorMin_ = a; });
}
void RectTransform::SetAnchorMax(Vector2 a) {
  if (Finite(a)) KeepingAnchoredPosition([&] { anchorMax_ = a; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Finite(min) && Finite(max))
    KeepingAnchoredPosition([&] {
      anchorMin_ = min;
      anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 p) {
  if (Finite(p)) KeepingAnchoredPosition([&] { pivot_ = p; });
}
void RectTransform::SetSizeDelta(Vector2 s) {
  if (Finite(s)) KeepingAnchoredPosition([&] { sizeDelta_ = s; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal) {
    // The anchors' span is taken off first: in a parent 200 wide with anchors 0 to 1, a size of
    // 150 needs a sizeDelta of -50.
    d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(d);
}

void RectTransform::SetSize(Vector2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Place(Vector2 aMin, Vector2 aMax, Vector2 position, Vector2 delta,
                          Vector2 piv) {
  // One value that is not finite rejects the whole call, so no half-applied layout remains.
  if (!Finite(aMin) || !Finite(aMax) || !Finite(position) || !Finite(delta) || !Finite(piv)) return;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  sizeDelta_ = delta;
  // Comes after the fields, since the reference is computed from the new anchors and pivot.
  SetAnchoredPosition(position);
  ChildrenFollow();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const Rect r = rect();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
  out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
  out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
  out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Rotation or negative scale can put any corner at an extreme, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::fmin(x0, c[i].x);
    x1 = std::fmax(x1, c[i].x);
    y0 = std::fmin(y0, c[i].y);
    y1 = std::fmax(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // The plane of the rectangle in world space; a squashed rectangle has none.
  const Vector3 ax = m.MultiplyVector({1, 0, 0});
  const Vector3 ay = m.MultiplyVector({0, 1, 0});
  const float det = ax.x * ay.y - ax.y * ay.x;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const Vector3 o = m.MultiplyPoint({0, 0, 0});
  const float dx = screen.x - o.x, dy = screen.y - o.y;
  // Solves screen = o + local.x * ax + local.y * ay by determinants. With scale 2 and o at (100,
  // 50), the screen point (120, 60) gives (20 * 2) / 4 = 10 and (2 * 10) / 4 = 5.
  local = {(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
  return Finite(local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screen, p)) return false;
  // Tested in local space, so a rotated rectangle is matched by its real shape and not by its
  // screenRect(). Points on the edges count as inside.
  const Rect r = rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

void RectTransform::Awake() {
  // A position set before Awake has already recorded its reference, which is kept.
  if (!remembered_) Remember();
}

void RectTransform::OnTransformParentChanged() {
  // The local position stays as it is; without a fresh reference, the next change would shift by
  // the distance between the old and new parents' points.
  Remember();
}

void RectTransform::DumpFields(nlohmann::json& out) const {
  const Rect r = screenRect();
  auto tidy = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
  out["screenRect"] = {
      {"x", tidy(r.x)}, {"y", tidy(r.y)}, {"w", tidy(r.width)}, {"h", tidy(r.height)}};
}

}  // namespace platform
