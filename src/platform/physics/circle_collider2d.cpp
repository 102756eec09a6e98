#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

void CircleCollider2D::SetRadius(float r) {
  if (!std::isfinite(r) || r < 0.0f) {
    Debug::LogWarning("CircleCollider2D on " + gameObject()->name + ": radius " +
                      std::to_string(r) + " is refused");
    return;
  }
  radius_ = r;
  MarkShapeDirty();
}

namespace {

// The radius grows with the larger of the two scales.
double Growth(const Affine2D& toBody) {
  // The map's entries come from floats: their squares cannot overflow a
  // double, so the plain root does what hypot does, many times faster (a
  // turning saw is checked every step).
  return std::sqrt(std::max(toBody.a * toBody.a + toBody.c * toBody.c,
                            toBody.b * toBody.b + toBody.d * toBody.d));
}

}  // namespace

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  const double r = radius_ * Growth(toBody);
  // Smaller than Box2D's contact slop: no shape rather than a broken one.
  if (!(r >= 0.005) || !std::isfinite(r)) return;
  out.circles.push_back({toBody.Apply(offset()), static_cast<float>(r)});
}

bool CircleCollider2D::SameShapesUnder(const Affine2D& now, const Affine2D& built) const {
  constexpr double kEps = 1e-5;
  const Vector2 c0 = built.Apply(offset()), c1 = now.Apply(offset());
  return std::abs(c0.x - c1.x) <= kEps && std::abs(c0.y - c1.y) <= kEps &&
         std::abs(Growth(now) - Growth(built)) <= kEps;
}

bool CircleCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const {
  // The radius follows the larger scale, so the box must hold it either way.
  const Vector3 s = transform()->lossyScale();
  const float ax = std::abs(s.x), ay = std::abs(s.y);
  const float ratio = std::min(ax, ay) > 1e-6f ? std::max(ax, ay) / std::min(ax, ay) : 1e6f;
  const float r = radius_ * std::min(ratio, 1e6f);
  lo = offset() - Vector2{r, r};
  hi = offset() + Vector2{r, r};
  return radius_ > 0.0f;
}

}  // namespace platform
