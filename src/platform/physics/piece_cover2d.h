#pragma once
// Finds the pieces of a shape that lie wholly within its other pieces: those
// of one collider, or of all the colliders of one body that collide alike.
// A long stroke scribbled over itself is cut into hundreds of convex pieces
// piled on top of each other, and Box2D pays for every fixture of a body
// in its broadphase (pairs of a body's own fixtures are found and thrown
// away on every move). A piece that the others already cover adds nothing
// to the shape anything can touch, so it gets no fixture; it still counts
// for the mass, so the car weighs and balances exactly as drawn.
#include <vector>

#include "platform/physics/shape_geometry2d.h"

namespace platform {

class PieceCover2D {
 public:
  // Uncovered strips thinner than this are not worth a fixture: Box2D
  // puts a skin of 0.01 around every polygon and lets shapes sink 0.005.
  static constexpr double kSliver = 0.001;
  // Fragments one piece may break into while it is tested; past this it is
  // simply kept, so that a test never costs more than it can save.
  static constexpr int kMaxFragments = 48;

  // Moves every piece that the pieces left in `pieces` still cover into
  // `covered`. The union of `pieces` is the same before and after.
  static void SplitCovered(std::vector<ConvexPiece2D>& pieces, std::vector<ConvexPiece2D>& covered);
  // The same choice as flags: `dropped[i]` is set for every piece that the
  // pieces left unflagged still cover.
  static void MarkCovered(const std::vector<ConvexPiece2D>& pieces, std::vector<char>& dropped);
  // Whether `piece` lies within the union of `others` (up to slivers).
  static bool IsCovered(const ConvexPiece2D& piece,
                        const std::vector<const ConvexPiece2D*>& others);
};

}  // namespace platform
