#pragma once
// Geometry that turns what game code gives a collider into shapes the
// physics engine accepts: convex pieces of at most eight vertices for
// polygon paths of any outline, and cleaned point chains for edge colliders.
// Pure geometry, no physics engine: every rule that keeps Box2D's
// assertions quiet is checked here, so nothing it would reject gets through.
#include <cstddef>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/affine2d.h"

namespace platform {

// Counter-clockwise, strictly convex, 3..8 vertices, no two closer than the
// weld distance, and never a sliver.
struct ConvexPiece2D {
  int count = 0;
  Vector2 v[8];
};

// An edge collider's points made ready for a chain: near points merged,
// oriented so the solid side faces out.
struct CleanChain2D {
  std::vector<Vector2> points;
  bool loop = false;      // closed: the last point joins the first
  bool twoSided = false;  // a bare line with no inside: solid from both sides
  // A piece of a longer open chain: `prev` and `next` are the points beyond
  // its ends, so that it joins its neighbours as smoothly as the one chain
  // it is cut from; `key` names its place in that chain (ChainCleaner2D).
  bool piece = false;
  Vector2 prev{}, next{};
  int key = -1;
};

// Cleans an open chain outward from its middle point, each half one point
// at a time: near points merged as CleanChain merges them, and points
// within the same hair of the straight line from the last one kept left
// out. What is kept never changes as a half grows, so a chain that grows at
// both ends (a road being drawn: its outline runs from the newest left
// point to the oldest pair and back to the newest right point) is cleaned
// at its ends only, to exactly what cleaning it whole this way gives. The
// chain is handed out in pieces of at most kPieceEdges edges, keyed by
// their place counted from the middle, so a growing chain changes only its
// outermost pieces.
class ChainCleaner2D {
 public:
  static constexpr int kPieceEdges = 8;

  void Start(Vector2 middle);
  // The next point out on the half towards the chain's first point, or on
  // the half towards its last point.
  void AddFront(Vector2 p) { front_.Add(p); }
  void AddBack(Vector2 p) { back_.Add(p); }

  // Kept points, both halves together.
  int pointCount() const;
  // A bare line with no inside (no orientation), or one whose solid side
  // faces out only when its order is turned round.
  bool twoSided() const;
  bool reversed() const;
  // The whole chain in one, as ShapeGeometry2D::CleanChain gives it.
  CleanChain2D Whole() const;
  // Every piece of a chain that is not two-sided.
  void Pieces(std::vector<CleanChain2D>& out) const;
  // The pieces that changed since the last MarkBuilt(), which they then are.
  void ChangedPieces(std::vector<CleanChain2D>& out) const;
  void MarkBuilt();

 private:
  static constexpr std::size_t kUnchanged = ~std::size_t{0};
  struct Half {
    std::vector<Vector2> kept;  // the middle first; never changes once kept
    bool hasTail = false;       // the last point so far: kept until passed
    Vector2 tail;
    Vector2 lastMerged;
    // The run from kept.back(): the directions (relative to `ref`) that
    // keep every point of it within a hair, and how far out it reached.
    double ref = 0.0, lo = 0.0, hi = 0.0, reach = 0.0;
    // Sums over the merged points, outward: twice the signed area swept
    // from the origin, and the length.
    double cross = 0.0, length = 0.0;
    // The first kept place changed since the last MarkBuilt().
    std::size_t changedFrom = 0;

    void Start(Vector2 middle);
    void Add(Vector2 p);
    std::size_t size() const { return kept.size() + (hasTail ? 1 : 0); }
    Vector2 at(std::size_t i) const { return i < kept.size() ? kept[i] : tail; }
    Vector2 outer() const { return lastMerged; }
  };
  double Area() const;
  void Piece(int half, std::size_t j, CleanChain2D& out) const;
  std::size_t PieceCount(const Half& h) const;

  Half front_, back_;
};

class ShapeGeometry2D {
 public:
  // Box2D welds points closer than 0.0025 and refuses chain joins closer
  // than 0.005; these margins keep float rounding well clear of both.
  static constexpr double kWeld = 0.006;
  static constexpr double kChainMerge = 0.01;
  static constexpr int kMaxVertices = 8;
  // Pairs of a ribbon merged into one piece at most, and how far a merged
  // piece may bulge past the ribbon on the inside of a bend.
  static constexpr int kMaxPairsPerPiece = 16;
  static constexpr double kBulge = 0.01;
  // Pieces that only collide (the mass is taken from the exact ones) may
  // bulge by this share of the ribbon's width, up to kMaxLooseBulge, and may
  // lose a corner on the outside of a bend to stay within eight vertices
  // when it cuts no deeper than kCut: Box2D rounds every polygon by 0.01, so
  // what a wheel or a road meets still covers the stroke as drawn.
  static constexpr double kLooseBulgeShare = 0.5;
  static constexpr double kMaxLooseBulge = 0.06;
  static constexpr double kCut = 0.005;

  // The convex hull of the points, made valid; false when what is left is
  // degenerate (fewer than three distinct points, no area, a sliver).
  static bool MakePiece(const Vector2* points, int count, ConvexPiece2D& out);
  // The same piece carried through an affine map (mirroring flips the order
  // back to counter-clockwise); false when the map squashes it.
  static bool TransformPiece(const ConvexPiece2D& in, const Affine2D& xf, ConvexPiece2D& out);

  // A damaged car record may hold any outline at all. Past these sizes an
  // outline is not cut exactly: its hull stands in for it, so that building
  // a car's pieces always fits in a frame. A stroke drawn across a whole
  // level stays far below the point count; a real outline, even one
  // simplified from a scribble, far below the fill's work.
  static constexpr int kMaxOutlinePoints = 32768;
  static constexpr long long kMaxFillWork = 1LL << 21;
  static constexpr int kMaxFillPieces = 4096;

  enum class Cut {
    Exact,      // the pieces cover the outline as drawn
    TooLong,    // more than kMaxOutlinePoints: its hull stands in
    TooTangled  // crosses itself past the fill's budget: its hull stands in
  };

  // Convex pieces that together cover the path. A stroke's ribbon outline
  // (one edge forward, the other back) is cut straight from its pairs;
  // anything else is filled by the non-zero winding rule, so loops where an
  // outline crosses itself, repeated and collinear points all work.
  static Cut Decompose(const std::vector<Vector2>& path, std::vector<ConvexPiece2D>& out);
  static bool IsRibbon(const std::vector<Vector2>& path);
  // `loose`: fewer, larger pieces for colliding only (a car's own pieces
  // never meet each other, but every one meets every road edge near it).
  static void RibbonPieces(const std::vector<Vector2>& path, std::vector<ConvexPiece2D>& out,
                           bool loose = false);
  // False, with nothing added, when the fill would cost more than its budget.
  static bool FillPieces(const std::vector<Vector2>& path, std::vector<ConvexPiece2D>& out);
  // One piece for the whole path: its convex hull, made valid.
  static void HullPiece(const std::vector<Vector2>& path, std::vector<ConvexPiece2D>& out);

  // Near points merged and points that add nothing to the shape left out.
  static CleanChain2D CleanChain(const std::vector<Vector2>& points);
  // Whether the chain closes on itself (its ends within the merge distance).
  static bool ClosesOnItself(const std::vector<Vector2>& points);

  // Point in piece, with a tolerance (positive grows the piece).
  static bool Contains(const ConvexPiece2D& piece, Vector2 p, double slop = 0.0);
  static double Area(const ConvexPiece2D& piece);
  // Widens lo..hi to take in every finite point; `any` says whether lo..hi
  // already holds something. Returns whether it does afterwards.
  static bool GrowBounds(const std::vector<Vector2>& points, Vector2& lo, Vector2& hi, bool any);
};

}  // namespace platform
