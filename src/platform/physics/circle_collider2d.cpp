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

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  const double sx = std::hypot(toBody.a, toBody.c);
  const double sy = std::hypot(toBody.b, toBody.d);
  const double r = radius_ * std::max(sx, sy);
  // Smaller than Box2D's contact slop: no shape rather than a broken one.
  if (!(r >= 0.005) || !std::isfinite(r)) return;
  out.circles.push_back({toBody.Apply(offset()), static_cast<float>(r)});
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
