#pragma once
// A 2D affine map in double precision: how a collider's own points land in
// the frame of the body that carries it (its object's placement, scale
// included, seen from the body). Kept to compare with the map the shapes
// were last built with, so a body moving as a whole never rebuilds them.
#include "platform/math/vector.h"

namespace platform {

struct Affine2D {
  // x' = a·x + b·y + tx, y' = c·x + d·y + ty
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

  Vector2 Apply(Vector2 p) const {
    return {static_cast<float>(a * p.x + b * p.y + tx), static_cast<float>(c * p.x + d * p.y + ty)};
  }
  double det() const { return a * d - b * c; }
  bool NearlyEquals(const Affine2D& o, double eps = 1e-6) const;
  bool finite() const;
};

}  // namespace platform
