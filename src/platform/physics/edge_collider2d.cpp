/*
 * Stores a list of points and turns it into at most one chain for the world to build from.
 * SetPoints keeps the points as given, unusable ones included, and marks the shape dirty; the
 * clean-up works on placed copies in BuildShapes.
 */
#include "platform/physics/edge_collider2d.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
  points_.assign(points.begin(), points.end());
  std::size_t bad = 0;
  for (Vector2 p : points_)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) ++bad;
  if (bad > 0)
    Debug::LogWarning("EdgeCollider2D on " + gameObject()->name + ": " + std::to_string(bad) +
                      " point(s) are not numbers; the edges leave them out");
  MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  // Merged and oriented in the body's frame: that is where Box2D measures
  // the distance between neighbouring points.
  std::vector<Vector2> placed;
  placed.reserve(points_.size());
  for (Vector2 p : points_) placed.push_back(toBody.Apply(p + offset()));
  CleanChain2D chain = ShapeGeometry2D::CleanChain(placed);
  // A single point left after merging makes no edge, so no chain is handed over.
  if (chain.points.size() >= 2) out.chains.push_back(std::move(chain));
}

bool EdgeCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const {
  const bool any = ShapeGeometry2D::GrowBounds(points_, lo, hi, false);
  // The stored points lack the offset that BuildShapes adds to each, so the box is shifted to
  // match.
  lo += offset();
  hi += offset();
  return any;
}

}  // namespace platform
