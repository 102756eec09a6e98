// The shape rules: pieces Box2D takes, that together cover what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/shape_geometry2d.h"
#include "platform/physics/test_ribbons.h"

namespace {

using platform::CleanChain2D;
using platform::ConvexPiece2D;
using platform::ShapeGeometry2D;
using platform::Vector2;

// Gives twice the signed area of triangle o, a, b, positive when the three run counter-clockwise.
// Coordinates widen to double before the subtraction, so thin triangles don't lose their sign to
// float rounding.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// What Box2D asserts on: count, winding, convexity, welded vertices, area.
void ExpectValid(const std::vector<ConvexPiece2D>& pieces) {
  // An empty list passes, so a test that expects pieces has to check that separately. The ASSERTs
  // leave only this helper, and the calling test carries on.
  for (const ConvexPiece2D& p : pieces) {
    ASSERT_GE(p.count, 3);
    ASSERT_LE(p.count, 8);
    for (int i = 0; i < p.count; ++i) {
      // Indices wrap, so the closing corner and closing edge are tested too: with three points, i
      // = 2 looks at v[2], v[0], v[1].
      const Vector2 a = p.v[i], b = p.v[(i + 1) % p.count], c = p.v[(i + 2) % p.count];
      EXPECT_GT(Cross(a, b, c), 0.0) << "not strictly convex and counter-clockwise";
      EXPECT_GE(Vector2::Distance(a, b), 0.0055f);
      EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
    }
    EXPECT_GT(ShapeGeometry2D::Area(p), 1e-5);
  }
}

// One containing piece is enough, and an empty list covers nothing. The slop is handed on to
// Contains, so points right on a seam between pieces don't hang on rounding.
bool Covered(const std::vector<ConvexPiece2D>& pieces, Vector2 q, double slop = 1e-4) {
  for (const ConvexPiece2D& p : pieces)
    if (ShapeGeometry2D::Contains(p, q, slop)) return true;
  return false;
}

// Signed distance of q inside the triangle (negative outside).
double InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 q) {
  // Either winding is accepted: swapping two corners makes the triangle counter-clockwise, so that
  // inside is the positive side of all three edges.
  if (Cross(a, b, c) < 0) std::swap(b, c);
  // The smallest of the three edge distances wins. Outside, this measures to an edge's line, so
  // the true distance to the triangle is at least as large as the value suggests.
  double d = 1e300;
  const Vector2 v[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const Vector2 e0 = v[i], e1 = v[(i + 1) % 3];
    const double len = Vector2::Distance(e0, e1);
    // An edge without length has no direction to measure from. The huge negative result keeps a
    // collapsed triangle from winning the maximum taken over triangles in the grid test.
    if (len <= 0) return -1e300;
    d = std::min(d, Cross(e0, e1, q) / len);
  }
  return d;
}

TEST(ShapeGeometryTest, SelfCrossingRibbonOf2000PairsIsCoveredOnAGrid) {
  // Loops that cross themselves every turn, drawn 0.45 wide.
  auto curve = [](float t) {
    // A circle of radius 3 whose centre drifts 0.05 per unit of t. At t = 2000 the drift is 100
    // and the angle 100 radians, about 16 turns, which is what the grid's x range of -4 to 104 has
    // to hold.
    return Vector2{0.05f * t + 3.0f * std::cos(t * 0.05f), 3.0f * std::sin(t * 0.05f)};
  };
  const auto centers = physics_test::Trace(curve, 2000, 1.0f);
  const auto outline = physics_test::RibbonOutline(centers, 0.45f);
  // The first pen position gets no pair, so 2001 centres give 2000 pairs, or 4000 points.
  ASSERT_EQ(outline.size(), 4000u);
  ASSERT_TRUE(ShapeGeometry2D::IsRibbon(outline));
  std::vector<ConvexPiece2D> pieces;
  ShapeGeometry2D::Decompose(outline, pieces);
  ExpectValid(pieces);
  // 2000 pairs enclose 1999 quads, so a count this low can't be reached with one piece per quad.
  // The lower bound below it catches a nearly empty result, which ExpectValid alone would accept.
  EXPECT_LT(pieces.size(), 1200u) << "neighbouring pairs are merged";
  EXPECT_GT(pieces.size(), 50u);

  // The drawn area: the two triangles of each quad, as the mesh draws them.
  struct Tri {
    // The binning below reads three points in a row starting at a, so these members must stay
    // adjacent and of one type.
    Vector2 a, b, c;
  };
  std::vector<Tri> tris;
  const std::size_t m = outline.size() / 2;
  for (std::size_t j = 0; j + 1 < m; ++j) {
    // Pair j is made of points j and size - 1 - j, as the outline goes out along one edge and back
    // along the other: pair 0 is points 0 and 3999, pair 1 is points 1 and 3998.
    const Vector2 l0 = outline[j], l1 = outline[j + 1], r1 = outline[outline.size() - 2 - j],
                  r0 = outline[outline.size() - 1 - j];
    tris.push_back({l0, l1, r1});
    tris.push_back({l0, r1, r0});
  }
  // Buckets so each grid point only meets what is near it.
  constexpr float kCell = 0.5f;
  // Floor rather than a plain cast, which would round towards zero and put -0.1 and 0.1 in the
  // same cell.
  auto cellOf = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
  std::unordered_map<long long, std::vector<int>> triCells, pieceCells;
  // x fills the high 32 bits and y the low ones. Going through unsigned keeps a negative y from
  // spreading its sign bits over x.
  auto key = [](int x, int y) {
    return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y);
  };
  // Enters an id in the cells its bounding box touches, grown by 0.1. That margin is wider than
  // the 0.03 band used below, so a shape missing from a point's cell is too far away to change
  // that point's verdict.
  auto bin = [&](auto& cells, int id, const Vector2* v, int n) {
    Vector2 lo = v[0], hi = v[0];
    for (int i = 1; i < n; ++i) {
      lo = {std::min(lo.x, v[i].x), std::min(lo.y, v[i].y)};
      hi = {std::max(hi.x, v[i].x), std::max(hi.y, v[i].y)};
    }
    for (int x = cellOf(lo.x - 0.1f); x <= cellOf(hi.x + 0.1f); ++x)
      for (int y = cellOf(lo.y - 0.1f); y <= cellOf(hi.y + 0.1f); ++y)
        cells[key(x, y)].push_back(id);
  };
  for (std::size_t i = 0; i < tris.size(); ++i) bin(triCells, static_cast<int>(i), &tris[i].a, 3);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    bin(pieceCells, static_cast<int>(i), pieces[i].v, pieces[i].count);

  int inside = 0, outside = 0, missed = 0, spilled = 0;
  for (float x = -4.0f; x < 104.0f; x += 0.07f) {
    for (float y = -3.5f; y < 3.5f; y += 0.07f) {
      const Vector2 q{x, y};
      // Stays at this value when no triangle is binned in the cell, and the point then counts as
      // outside.
      double best = -1e300;
      for (int t : triCells[key(cellOf(x), cellOf(y))])
        best = std::max(best, InsideTriangle(tris[t].a, tris[t].b, tris[t].c, q));
      bool inPiece = false;
      for (int p : pieceCells[key(cellOf(x), cellOf(y))])
        if (ShapeGeometry2D::Contains(pieces[p], q, 1e-4)) inPiece = true;
      // Points between -0.03 and 0.01 count as neither. That leaves room for rounding and small
      // merging differences at the rim, and also skips points on a quad's diagonal, where both
      // triangles report about 0.
      if (best > 0.01) {
        ++inside;
        if (!inPiece) ++missed;
      } else if (best < -0.03) {
        ++outside;
        if (inPiece) ++spilled;
      }
    }
  }
  // Guards against an empty check: without enough points of both kinds, zero missed and zero
  // spilled would prove nothing.
  EXPECT_GT(inside, 10000);
  EXPECT_GT(outside, 10000);
  EXPECT_EQ(missed, 0) << "grid points inside the stroke that no piece covers";
  EXPECT_EQ(spilled, 0) << "grid points well outside the stroke inside a piece";
}

TEST(ShapeGeometryTest, StraightRibbonMergesIntoFewPiecesAndSharpTurnsStayValid) {
  const auto straight = physics_test::RibbonOutline(physics_test::Trace(
                                                        [](float t) {
                                                          return Vector2{t, 0.0f};
                                                        },
                                                        100, 0.1f),
                                                    0.12f);
  std::vector<ConvexPiece2D> pieces;
  ShapeGeometry2D::Decompose(straight, pieces);
  ExpectValid(pieces);
  EXPECT_LE(pieces.size(), 8u);
  EXPECT_TRUE(Covered(pieces, {5.0f, 0.0f}));
  EXPECT_FALSE(Covered(pieces, {5.0f, 0.2f}));

  // A zig-zag that turns back on itself folds its quads over.
  std::vector<Vector2> zig;
  // x jumps between 0 and 0.3 while y climbs by 0.02, so the stroke nearly reverses at each point,
  // and its 0.45 width is greater than the 0.3 length of a segment.
  for (int k = 0; k <= 60; ++k) zig.push_back({(k % 2) * 0.3f, k * 0.02f});
  pieces.clear();
  ShapeGeometry2D::Decompose(physics_test::RibbonOutline(zig, 0.45f), pieces);
  ExpectValid(pieces);
  EXPECT_FALSE(pieces.empty());
}

TEST(ShapeGeometryTest, LooseRibbonPiecesAreFewValidAndHugTheStroke) {
  struct Case {
    const char* name;
    // Above zero it is an arc's radius, with t as the length along it: 6 units at radius 0.4 go
    // round more than twice. Below zero selects the sine wave.
    float radius;  // 0: straight
    float width;
  };
  const Case cases[] = {
      {"straight", 0.0f, 0.12f}, {"gentle arc", 2.0f, 0.12f}, {"tight arc", 0.4f, 0.12f},
      {"wide arc", 1.0f, 0.45f}, {"wavy", -1.0f, 0.12f},
  };
  const int pairs = 60;
  for (const Case& c : cases) {
    const auto centers = physics_test::Trace(
        [&](float t) {
          if (c.radius == 0.0f) return Vector2{t, 0.0f};
          if (c.radius < 0.0f) return Vector2{t, 0.3f * std::sin(t * 2.0f)};
          return Vector2{c.radius * std::sin(t / c.radius),
                         c.radius * (1 - std::cos(t / c.radius))};
        },
        pairs, 0.1f);
    const auto outline = physics_test::RibbonOutline(centers, c.width);
    ASSERT_TRUE(ShapeGeometry2D::IsRibbon(outline)) << c.name;
    std::vector<ConvexPiece2D> loose;
    ShapeGeometry2D::RibbonPieces(outline, loose, true);
    ExpectValid(loose);
    // 60 pairs enclose 59 quads and at most 20 pieces may result, so on average a piece has to
    // span about three quads.
    EXPECT_LE(loose.size(), static_cast<std::size_t>(pairs / 3)) << c.name;
    // Every pen position lies in a piece; nothing lies farther out than the
    // bulge allows on either side.
    const float bulge = static_cast<float>(ShapeGeometry2D::kMaxLooseBulge);
    // Both end positions are left out: the direction is taken from the neighbours on either side,
    // and the outline has no pair at position 0.
    for (std::size_t k = 1; k + 1 < centers.size(); ++k) {
      const Vector2 along = (centers[k + 1] - centers[k - 1]).normalized();
      const Vector2 side{-along.y, along.x};
      EXPECT_TRUE(Covered(loose, centers[k])) << c.name << " pair " << k;
      for (float s : {-1.0f, 1.0f}) {
        // Half the width, plus the permitted bulge, plus 0.02 so that the Contains slop and
        // rounding can't decide the result.
        const Vector2 out = centers[k] + side * (s * (0.5f * c.width + bulge + 0.02f));
        EXPECT_FALSE(Covered(loose, out)) << c.name << " pair " << k << " side " << s;
      }
    }
  }
}

TEST(ShapeGeometryTest, AnyOutlineIsFilledByTheWindingRule) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    std::vector<Vector2> in, out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bow tie's two lobes wind in opposite directions and both must be filled, so the sign of
  // the winding must not matter. Without its NaN point the last path is a plain square around (1,
  // 1).
  const std::vector<Case> cases = {
      {"L shape",
       {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       {{0.5f, 1.5f}, {1.5f, 0.5f}},
       {{1.5f, 1.5f}}},
      {"bow tie crossing itself",
       {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {0, 2}},
       {{0.2f, 1.0f}, {1.8f, 1.0f}},
       {{1.0f, 0.2f}, {1.0f, 1.8f}}},
      {"repeated and collinear points",
       {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 1}},
       {{1, 1}, {0.1f, 0.1f}},
       {{2.2f, 1.0f}}},
      {"clockwise triangle", {{0, 0}, {0, 2}, {2, 0}}, {{0.5f, 0.5f}}, {{1.5f, 1.5f}}},
      {"a NaN point is left out", {{0, 0}, {2, 0}, {nan, 1}, {2, 2}, {0, 2}}, {{1, 1}}, {{3, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<ConvexPiece2D> pieces;
    ShapeGeometry2D::Decompose(c.path, pieces);
    ExpectValid(pieces);
    for (Vector2 q : c.in) EXPECT_TRUE(Covered(pieces, q)) << c.name << " at " << q.x << "," << q.y;
    for (Vector2 q : c.out)
      EXPECT_FALSE(Covered(pieces, q)) << c.name << " at " << q.x << "," << q.y;
  }
}

TEST(ShapeGeometryTest, AStarCrossingItselfAThousandTimesIsStillCutExactly) {
  // A star drawn point to point, every edge crossing nineteen others: well
  // inside what the fill takes on before a hull stands in.
  std::vector<Vector2> star;
  for (int i = 0; i < 51; ++i) {
    // 20 and 51 share no factor, so stepping by 20 visits all 51 points once (0, 20, 40, 9, ...)
    // and makes a single closed path with 969 crossings.
    const float a = 6.2831853f * static_cast<float>((i * 20) % 51) / 51.0f;
    star.push_back({2.0f * std::cos(a), 2.0f * std::sin(a)});
  }
  std::vector<ConvexPiece2D> pieces;
  EXPECT_EQ(ShapeGeometry2D::Decompose(star, pieces), ShapeGeometry2D::Cut::Exact);
  ExpectValid(pieces);
  EXPECT_GT(pieces.size(), 50u);
  EXPECT_TRUE(Covered(pieces, {0.0f, 0.0f}));
  EXPECT_TRUE(Covered(pieces, {0.0f, 1.0f}));
  EXPECT_FALSE(Covered(pieces, {2.1f, 0.0f}));
}

TEST(ShapeGeometryTest, DegenerateOutlinesGiveNoPieces) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The nearly collinear triangle has an area of about 1e-5, and the tiny one has sides of 0.001,
  // under the 0.0055 spacing that ExpectValid demands. Neither could pass as a piece, so nothing
  // may be returned.
  const std::vector<std::pair<const char*, std::vector<Vector2>>> cases = {
      {"empty", {}},
      {"one point", {{1, 1}}},
      {"a fresh stroke's two points at the origin", {{0, 0}, {0, 0}}},
      {"all equal", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"nearly collinear", {{0, 0}, {1, 1e-5f}, {2, 0}}},
      {"all NaN", {{nan, nan}, {nan, 0}, {0, nan}}},
      {"zero-width ribbon", {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {1, 0}, {0, 0}}},
      {"tiny", {{0, 0}, {0.001f, 0}, {0, 0.001f}}},
  };
  for (const auto& [name, path] : cases) {
    std::vector<ConvexPiece2D> pieces;
    ShapeGeometry2D::Decompose(path, pieces);
    EXPECT_TRUE(pieces.empty()) << name;
  }
}

TEST(ShapeGeometryTest, MoreThanEightPointsMakeOneValidPiece) {
  std::vector<Vector2> circle;
  // 40 steps of 0.157 radians make 6.28, one trip round the unit circle without repeating the
  // first point.
  for (int i = 0; i < 40; ++i) circle.push_back({std::cos(i * 0.157f), std::sin(i * 0.157f)});
  ConvexPiece2D piece;
  ASSERT_TRUE(ShapeGeometry2D::MakePiece(circle.data(), static_cast<int>(circle.size()), piece));
  ExpectValid({piece});
  EXPECT_EQ(piece.count, 8);
}

TEST(ShapeGeometryTest, ChainsMergeNearPointsAndFaceOutwards) {
  // Clockwise square given as a closed list: a loop, turned counter-clockwise.
  CleanChain2D loop = ShapeGeometry2D::CleanChain({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
  EXPECT_TRUE(loop.loop);
  ASSERT_EQ(loop.points.size(), 4u);
  double area = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 a = loop.points[i], b = loop.points[(i + 1) % 4];
    // Shoelace sum, twice the signed area. The square as given adds up to -2, so a positive result
    // shows that the order was reversed.
    area += double(a.x) * b.y - double(a.y) * b.x;
  }
  EXPECT_GT(area, 0.0);

  // Near points merge: nothing closer than the merge distance stays.
  CleanChain2D merged =
      ShapeGeometry2D::CleanChain({{0, 0}, {0.002f, 0}, {0.004f, 0}, {1, 0}, {1.003f, 0}, {2, 0}});
  EXPECT_FALSE(merged.loop);
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty list.
  for (std::size_t i = 0; i + 1 < merged.points.size(); ++i)
    EXPECT_GT(Vector2::Distance(merged.points[i], merged.points[i + 1]), 0.01f);
  EXPECT_TRUE(merged.twoSided) << "a bare line has no inside";

  // A road ribbon: open at its newest end, oriented around its inside.
  const auto road = physics_test::RibbonOutline(physics_test::Trace(
                                                    [](float t) {
                                                      return Vector2{-t, 0.0f};
                                                    },
                                                    50, 0.1f),
                                                0.12f);
  CleanChain2D chain = ShapeGeometry2D::CleanChain(road);
  EXPECT_FALSE(chain.loop);
  EXPECT_FALSE(chain.twoSided);
  double signedArea = 0;
  for (std::size_t i = 0; i < chain.points.size(); ++i) {
    // The chain is open, but the sum needs a closed shape, so the modulo adds the edge from the
    // last point back to the first. The outline goes in clockwise: along y = 0.06 from x = -5 to
    // -0.1, then back along y = -0.06.
    const Vector2 a = chain.points[i], b = chain.points[(i + 1) % chain.points.size()];
    signedArea += double(a.x) * b.y - double(a.y) * b.x;
  }
  EXPECT_GT(signedArea, 0.0);

  // All three points lie within 0.001 of each other, so at most one may remain, too few to form an
  // edge.
  EXPECT_LT(ShapeGeometry2D::CleanChain({{1, 1}, {1, 1}, {1.001f, 1}}).points.size(), 2u);
}

TEST(ShapeGeometryTest, ARoadChainKeepsOnlyThePointsItsShapeNeeds) {
  // Every chain edge is a shape of its own to the physics: a straight road
  // needs its corners only, a curve what keeps it within a hair of itself.
  auto straight = physics_test::RibbonOutline(physics_test::Trace(
                                                  [](float t) {
                                                    return Vector2{t, 0.0f};
                                                  },
                                                  300, 0.1f),
                                              0.12f);
  EXPECT_LE(ShapeGeometry2D::CleanChain(straight).points.size(), 4u);

  auto curve = [](float t) { return Vector2{t, 0.6f * std::sin(t / 7.0f)}; };
  const auto road = physics_test::RibbonOutline(physics_test::Trace(curve, 700, 0.1f), 0.12f);
  const CleanChain2D chain = ShapeGeometry2D::CleanChain(road);
  // 700 pairs give 1400 outline points, so fewer than 350 may be kept.
  EXPECT_LT(chain.points.size(), road.size() / 4);
  // Measures from the original points, dropped ones included, since those are where a chain
  // thinned too far would show its error.
  for (const Vector2& p : road) {
    ASSERT_LT(physics_test::DistanceToChain(p, chain.points), 0.0045) << "at " << p.x << "," << p.y;
  }
}

}  // namespace
