#pragma once
// A collider made of one or more closed outlines ("paths"). Any outline
// works: it is cut into convex pieces that together cover it (a stroke's
// ribbon straight from its pairs), and rebuilt only when a step or a query
// next needs it. Paths are in the object's own space; pieces from several
// paths add up (there are no holes).
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/shape_geometry2d.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  // New paths are empty; fewer paths drop the last ones. Negative is refused.
  void SetPathCount(int count);
  // A copy of path i (empty for an index out of range).
  std::vector<Vector2> GetPath(int index) const;
  // Index out of range: refused with a message (use SetPathCount first).
  void SetPath(int index, const std::vector<Vector2>& points);
  // Path 0.
  std::vector<Vector2> points() const { return GetPath(0); }
  void SetPoints(const std::vector<Vector2>& points);
  int GetTotalPointCount() const;

  std::string TypeName() const override { return "PolygonCollider2D"; }

 protected:
  void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) override;
  bool LocalBounds(Vector2& lo, Vector2& hi) const override;

 private:
  std::vector<std::vector<Vector2>> paths_{std::vector<Vector2>{}};
  // Pieces in the object's own space, kept until a path changes, so moving
  // or re-homing the collider only carries them over.
  std::vector<ConvexPiece2D> localPieces_;
  // A ribbon's fewer, larger pieces that collide in their place (empty when
  // no path is a ribbon).
  std::vector<ConvexPiece2D> localSolid_;
  bool piecesDirty_ = true;
  Vector2 offsetUsed_;
};

}  // namespace platform
