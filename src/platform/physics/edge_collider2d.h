#pragma once
// A collider made of line segments through a list of points, for drawn
// roads and outlines. Points closer than 0.01 are merged; the chain is
// one-sided, with its solid side turned outwards from the area it encloses,
// so that wheels roll over the joins without catching. A list whose last
// point equals its first is a closed loop; a bare line with no area is solid
// from both sides.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/physics/collider2d.h"

namespace platform {

class EdgeCollider2D : public Collider2D {
 public:
  // The points, first to last (a copy: read one by one with point()).
  std::vector<Vector2> points() const { return {points_.begin(), points_.end()}; }
  Vector2 point(int i) const { return points_[static_cast<std::size_t>(i)]; }
  void SetPoints(const std::vector<Vector2>& points);
  // One more point before the first and one after the last. While a chain
  // grows so, it is cleaned from its middle out and built in pieces
  // (ChainCleaner2D), and each step makes only its outermost pieces again:
  // a step of drawing a road costs the same however long the road.
  void Extend(Vector2 front, Vector2 back);
  // The chain has stopped growing: built again as one chain, exactly as
  // though its points had been set all at once.
  void Settle();
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  std::string TypeName() const override { return "EdgeCollider2D"; }

 protected:
  void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) override;
  bool GrowShapes(const Affine2D& toBody, std::vector<CleanChain2D>& changed) override;
  bool LocalBounds(Vector2& lo, Vector2& hi) const override;

 private:
  void WarnUnlessFinite(std::size_t bad);
  void GrowBox(Vector2 p);

  std::deque<Vector2> points_{Vector2{-0.5f, 0.0f}, Vector2{0.5f, 0.0f}};
  // The box around the finite points, in the object's own space.
  bool anyPoint_ = true;
  Vector2 lo_{-0.5f, 0.0f}, hi_{0.5f, 0.0f};
  // The last build cut the chain into pieces from cleaner_, under
  // cleanedXf_ with cleanedOffset_; the points added at each end since.
  bool growing_ = false;  // extended since its points were last set or it settled
  bool pieced_ = false;
  bool piecesReversed_ = false;
  ChainCleaner2D cleaner_;
  Affine2D cleanedXf_;
  Vector2 cleanedOffset_;
  std::size_t newFront_ = 0, newBack_ = 0;
};

}  // namespace platform
