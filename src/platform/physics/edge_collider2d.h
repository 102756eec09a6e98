#pragma once
// A collider made of line segments through a list of points, for drawn
// roads and outlines. Points closer than 0.01 are merged; the chain is
// one-sided, with its solid side turned outwards from the area it encloses,
// so that wheels roll over the joins without catching. A list whose last
// point equals its first is a closed loop; a bare line with no area is solid
// from both sides.
#include <vector>

#include "platform/physics/collider2d.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(const std::vector<Vector2>& points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  std::string TypeName() const override { return "EdgeCollider2D"; }

 protected:
  void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) override;
  bool LocalBounds(Vector2& lo, Vector2& hi) const override;

 private:
  std::vector<Vector2> points_{Vector2{-0.5f, 0.0f}, Vector2{0.5f, 0.0f}};
};

}  // namespace platform
