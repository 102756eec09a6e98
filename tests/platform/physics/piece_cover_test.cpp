// Pieces that the other pieces of a shape already cover get no fixture:
// the shape anything can touch must stay exactly what was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics/piece_cover2d.h"
#include "platform/physics/shape_geometry2d.h"
#include "platform/physics/test_ribbons.h"

namespace {

using platform::ConvexPiece2D;
using platform::PieceCover2D;
using platform::ShapeGeometry2D;
using platform::Vector2;

ConvexPiece2D Rect(float x0, float y0, float x1, float y1) {
  ConvexPiece2D p;
  p.count = 4;
  p.v[0] = {x0, y0};
  p.v[1] = {x1, y0};
  p.v[2] = {x1, y1};
  p.v[3] = {x0, y1};
  return p;
}

ConvexPiece2D Tri(Vector2 a, Vector2 b, Vector2 c) {
  ConvexPiece2D p;
  p.count = 3;
  p.v[0] = a;
  p.v[1] = b;
  p.v[2] = c;
  return p;
}

TEST(PieceCoverTest, CoveredOnlyWhenTheOthersTogetherHoldAllOfIt) {
  struct Case {
    std::string name;
    ConvexPiece2D piece;
    std::vector<ConvexPiece2D> others;
    bool covered;
  };
  const ConvexPiece2D unit = Rect(0, 0, 1, 1);
  const std::vector<Case> cases = {
      {"inside one", unit, {Rect(-1, -1, 2, 2)}, true},
      {"exactly one", unit, {unit}, true},
      {"two halves that overlap",
       unit,
       {Rect(-0.1f, -0.1f, 0.6f, 1.1f), Rect(0.5f, -0.1f, 1.1f, 1.1f)},
       true},
      {"four quarters edge to edge",
       unit,
       {Rect(0, 0, 0.5f, 0.5f), Rect(0.5f, 0, 1, 0.5f), Rect(0, 0.5f, 0.5f, 1),
        Rect(0.5f, 0.5f, 1, 1)},
       true},
      {"two triangles of its diagonal",
       unit,
       {Tri({0, 0}, {1, 0}, {1, 1}), Tri({0, 0}, {1, 1}, {0, 1})},
       true},
      {"short of it by a hair", unit, {Rect(-1, -1, 2, 0.9998f)}, true},
      {"short of it by a strip", unit, {Rect(-1, -1, 2, 0.99f)}, false},
      {"a gap between two halves", unit, {Rect(-1, -1, 0.49f, 2), Rect(0.51f, -1, 2, 2)}, false},
      {"a hole in the middle",
       unit,
       {Rect(-1, -1, 0.4f, 2), Rect(0.6f, -1, 2, 2), Rect(-1, -1, 2, 0.4f), Rect(-1, 0.6f, 2, 2)},
       false},
      {"a corner sticks out", unit, {Tri({-0.1f, -0.1f}, {2.0f, -0.1f}, {-0.1f, 2.0f})}, false},
      {"nothing else", unit, {}, false},
  };
  for (const Case& c : cases) {
    std::vector<const ConvexPiece2D*> others;
    for (const ConvexPiece2D& o : c.others) others.push_back(&o);
    EXPECT_EQ(PieceCover2D::IsCovered(c.piece, others), c.covered) << c.name;
  }
}

TEST(PieceCoverTest, SplitKeepsEnoughToCoverWhatItDrops) {
  // Two copies of the same square: one of them goes, never both.
  std::vector<ConvexPiece2D> twins{Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)}, covered;
  PieceCover2D::SplitCovered(twins, covered);
  EXPECT_EQ(twins.size(), 1u);
  EXPECT_EQ(covered.size(), 1u);

  // A square under two halves that each stick out: the square goes, the
  // halves (needed for what sticks out) stay, in their order.
  std::vector<ConvexPiece2D> pieces{Rect(0, 0, 0.6f, 1.2f), Rect(0.2f, 0.1f, 0.9f, 0.9f),
                                    Rect(0.5f, -0.2f, 1, 1)};
  covered.clear();
  PieceCover2D::SplitCovered(pieces, covered);
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(covered.size(), 1u);
  EXPECT_FLOAT_EQ(covered[0].v[0].x, 0.2f);
  EXPECT_FLOAT_EQ(pieces[0].v[2].y, 1.2f);
  EXPECT_FLOAT_EQ(pieces[1].v[0].y, -0.2f);
}

TEST(PieceCoverTest, AScribbledStrokeLosesItsBuriedPiecesButNotItsShape) {
  // A car body scribbled back and forth over a patch, 2000 pairs 0.45 wide:
  // most pieces lie under other passes of the pen.
  auto curve = [](float t) {
    return Vector2{2.0f * std::sin(0.0093f * t), 0.6f * std::sin(0.161f * t)};
  };
  const auto outline = physics_test::RibbonOutline(physics_test::Trace(curve, 2000, 1.0f), 0.45f);
  std::vector<ConvexPiece2D> all;
  ShapeGeometry2D::Decompose(outline, all);
  std::vector<ConvexPiece2D> kept = all, covered;
  PieceCover2D::SplitCovered(kept, covered);
  EXPECT_EQ(kept.size() + covered.size(), all.size());
  EXPECT_LT(kept.size() * 2, all.size()) << "most pieces are buried";
  EXPECT_FALSE(kept.empty());

  // On a fine grid: whatever some piece held (by more than a sliver), a kept
  // piece still holds; nothing new is held (kept pieces are drawn pieces).
  constexpr float kCell = 0.25f;
  auto cellOf = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
  auto key = [](int x, int y) {
    return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y);
  };
  auto bin = [&](const std::vector<ConvexPiece2D>& pieces) {
    std::unordered_map<long long, std::vector<int>> cells;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Vector2 lo = pieces[i].v[0], hi = pieces[i].v[0];
      for (int k = 1; k < pieces[i].count; ++k) {
        lo = {std::min(lo.x, pieces[i].v[k].x), std::min(lo.y, pieces[i].v[k].y)};
        hi = {std::max(hi.x, pieces[i].v[k].x), std::max(hi.y, pieces[i].v[k].y)};
      }
      for (int x = cellOf(lo.x); x <= cellOf(hi.x); ++x)
        for (int y = cellOf(lo.y); y <= cellOf(hi.y); ++y)
          cells[key(x, y)].push_back(static_cast<int>(i));
    }
    return cells;
  };
  auto allCells = bin(all), keptCells = bin(kept);
  auto held = [&](const std::vector<ConvexPiece2D>& pieces,
                  std::unordered_map<long long, std::vector<int>>& cells, Vector2 q, double slop) {
    for (int i : cells[key(cellOf(q.x), cellOf(q.y))])
      if (ShapeGeometry2D::Contains(pieces[static_cast<std::size_t>(i)], q, slop)) return true;
    return false;
  };
  int inside = 0, lost = 0;
  for (float x = -2.5f; x < 2.5f; x += 0.013f) {
    for (float y = -1.0f; y < 1.0f; y += 0.013f) {
      if (!held(all, allCells, {x, y}, -0.003)) continue;
      ++inside;
      if (!held(kept, keptCells, {x, y}, 1e-4)) ++lost;
    }
  }
  EXPECT_GT(inside, 30000);
  EXPECT_EQ(lost, 0) << "grid points of the drawn shape that no kept piece holds";
}

}  // namespace
