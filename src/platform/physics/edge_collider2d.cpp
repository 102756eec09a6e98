/*
 * Turns a list of points into the chains a body collides with. A list set whole is cleaned as one
 * chain; one that Extend lengthens is cleaned from its middle and cut into pieces, so that
 * GrowShapes can later feed in just the new end points. For that GrowShapes relies on what the
 * last BuildShapes left behind: the cleaner, the placement it used and the counts of points added
 * since, which are good only while pieced_ is set.
 */
#include "platform/physics/edge_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

namespace {

bool Finite(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void EdgeCollider2D::WarnUnlessFinite(std::size_t bad) {
  if (bad > 0)
    Debug::LogWarning("EdgeCollider2D on " + gameObject()->name + ": " + std::to_string(bad) +
                      " point(s) are not numbers; the edges leave them out");
}

// Can only widen a box already begun, so SetPoints clears anyPoint_ to let the first finite point
// start it afresh.
void EdgeCollider2D::GrowBox(Vector2 p) {
  if (!Finite(p)) return;
  if (!anyPoint_) {
    lo_ = hi_ = p;
    anyPoint_ = true;
    return;
  }
  lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y)};
  hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y)};
}

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
  points_.assign(points.begin(), points.end());
  std::size_t bad = 0;
  anyPoint_ = false;
  for (Vector2 p : points_) {
    if (!Finite(p)) ++bad;
    GrowBox(p);
  }
  WarnUnlessFinite(bad);
  pieced_ = false;
  growing_ = false;
  MarkShapeDirty();
}

void EdgeCollider2D::Settle() {
  if (!growing_) return;
  growing_ = false;
  pieced_ = false;
  MarkShapeDirty();
}

void EdgeCollider2D::Extend(Vector2 front, Vector2 back) {
  points_.push_front(front);
  points_.push_back(back);
  GrowBox(front);
  GrowBox(back);
  const std::size_t bad = (Finite(front) ? 0 : 1) + (Finite(back) ? 0 : 1);
  WarnUnlessFinite(bad);
  // A point that is no number moves the middle the whole chain is cleaned from.
  if (bad > 0) pieced_ = false;
  ++newFront_;
  ++newBack_;
  growing_ = true;
  MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  // Merged and oriented in the body's frame: that is where Box2D measures
  // the distance between neighbouring points.
  pieced_ = false;
  std::vector<Vector2> placed;
  placed.reserve(points_.size());
  bool finite = true;
  for (Vector2 p : points_) {
    placed.push_back(toBody.Apply(p + offset()));
    finite = finite && Finite(placed.back());
  }
  // On this path pieced_ stays false, so GrowShapes declines until a later build has cut pieces
  // again.
  if (!growing_ || !finite || ShapeGeometry2D::ClosesOnItself(placed)) {
    CleanChain2D chain = ShapeGeometry2D::CleanChain(placed);
    if (chain.points.size() >= 2) out.chains.push_back(std::move(chain));
    return;
  }
  if (placed.empty()) return;
  const std::size_t mid = placed.size() / 2;
  cleaner_.Start(placed[mid]);
  // Each point must go in next to one already there: with 5 points the middle is 2, then 3 and 4
  // go to the back, 1 and 0 to the front.
  for (std::size_t i = mid + 1; i < placed.size(); ++i) cleaner_.AddBack(placed[i]);
  for (std::size_t i = mid; i-- > 0;) cleaner_.AddFront(placed[i]);
  if (cleaner_.pointCount() < 2) return;
  if (cleaner_.twoSided()) {
    out.chains.push_back(cleaner_.Whole());
    return;
  }
  cleaner_.Pieces(out.chains);
  cleaner_.MarkBuilt();
  pieced_ = true;
  piecesReversed_ = cleaner_.reversed();
  cleanedXf_ = toBody;
  cleanedOffset_ = offset();
  newFront_ = newBack_ = 0;
}

bool EdgeCollider2D::GrowShapes(const Affine2D& toBody, std::vector<CleanChain2D>& changed) {
  const Vector2 off = offset();
  // The cleaner holds points already placed in the body's frame, so after any change of placement
  // or offset new points would not line up with them.
  if (!pieced_ || cleanedOffset_.x != off.x || cleanedOffset_.y != off.y ||
      !toBody.NearlyEquals(cleanedXf_, 0.0))
    return false;
  pieced_ = false;  // until the new ends are in
  // The newest front point has index 0, so counting down adds the oldest first: with newFront_ at
  // 2, index 1 and then 0.
  for (std::size_t i = newFront_; i-- > 0;) cleaner_.AddFront(toBody.Apply(points_[i] + off));
  for (std::size_t i = points_.size() - newBack_; i < points_.size(); ++i)
    cleaner_.AddBack(toBody.Apply(points_[i] + off));
  newFront_ = newBack_ = 0;
  const std::vector<Vector2> ends{toBody.Apply(points_.front() + off), Vector2{}, Vector2{},
                                  toBody.Apply(points_.back() + off)};
  if (points_.size() >= 4 && ShapeGeometry2D::ClosesOnItself(ends)) return false;
  // Pieces built earlier keep the orientation of their time; once the new points flip it,
  // replacing the outermost ones is not enough.
  if (cleaner_.twoSided() || cleaner_.reversed() != piecesReversed_) return false;
  cleaner_.ChangedPieces(changed);
  cleaner_.MarkBuilt();
  pieced_ = true;
  return true;
}

bool EdgeCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const {
  if (!anyPoint_) return false;
  lo = lo_ + offset();
  hi = hi_ + offset();
  return true;
}

}  // namespace platform
