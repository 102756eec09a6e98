#pragma once
// Triangles that fill a simple polygon (its points in order, either way
// round), by cutting off ears: enough for the hand-made shapes of a level.
#include <vector>

#include "platform/math/vector.h"

namespace platform {

class PolygonFill {
 public:
  // Indices into `points`, three a triangle, counter-clockwise; empty when
  // the polygon has fewer than three points or crosses itself.
  static std::vector<int> Triangles(const std::vector<Vector2>& points);
  // Whether two of the polygon's sides cross (or touch away from their shared corner).
  static bool CrossesItself(const std::vector<Vector2>& points);
};

}  // namespace platform
