#pragma once
// What a collider hands the world to build its fixtures from, already in
// the body's frame and already made valid.
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/shape_geometry2d.h"

namespace platform {

struct CircleShape2D {
  Vector2 center;
  float radius = 0.0f;
};

struct ColliderShapes2D {
  std::vector<ConvexPiece2D> polygons;
  std::vector<CircleShape2D> circles;
  std::vector<CleanChain2D> chains;
  // Polygons that the others cover, set aside once the mass is taken:
  // touching them is touching the others, so they get no fixture.
  std::vector<ConvexPiece2D> covered;
  // When not empty, the exact pieces the mass is taken from, and `polygons`
  // are fewer, larger ones that only collide: the shape weighs and balances
  // as drawn whichever pieces it collides with.
  std::vector<ConvexPiece2D> massPolygons;

  void Clear() {
    polygons.clear();
    massPolygons.clear();
    circles.clear();
    chains.clear();
    covered.clear();
  }
};

}  // namespace platform
