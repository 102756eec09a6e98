#pragma once
// What Box2D takes without tripping one of its assertions (Debian's build
// keeps them, so one bad value ends the whole program), in the game's terms
// and in one place: every body, shape and joint the physics world hands
// over is checked here first, and what fails is refused or taken out of the
// simulation with a log line. No Box2D in here: the world does the handing.
#include <string>

#include "platform/math/vector.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

class PhysicsBounds2D {
 public:
  // How far from the origin anything physical may be, in world units. A
  // level keeps within 10,000; far past this float spacing outgrows Box2D's
  // tolerances, and near 1e19 its squared lengths overflow to infinity.
  static constexpr float kWorldBound = 1e6f;
  // Box2D's linear slop: neighbouring chain points must be farther apart.
  static constexpr float kLinearSlop = 0.005f;

  // Finite and within the world bound.
  static bool Within(float v);
  static bool Within(Vector2 p);

  // Counter-clockwise, strictly convex, 3..8 finite vertices within the
  // bound, with area: what Box2D's polygon code assumes without checking.
  static bool SoundPiece(const ConvexPiece2D& piece);
  // Two points or more, finite, within the bound, neighbours (and the ends
  // of a loop) more than the slop apart.
  static bool SoundChain(const CleanChain2D& chain);
  static bool SoundCircle(const CircleShape2D& circle);

  // Drops from `shapes` every piece, circle and chain Box2D must not see;
  // returns how many were dropped.
  static int DropUnsound(ColliderShapes2D& shapes);

  // "(x, y)" for a log line.
  static std::string Describe(Vector2 p);
};

}  // namespace platform
