// A road grows at both ends while it is drawn: a pair a step, its left
// point before the outline's first and its right point after its last.
// Its chain is cleaned and built at those ends only, to exactly the edges
// that cleaning the whole outline gives, and once it stops growing it is
// the one chain it would be had its points been set at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "common/world.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/shape_geometry2d.h"
#include "platform/physics/test_ribbons.h"

namespace {

using namespace platform;

// One edge as Box2D collides with it: the points before, along and after.
using Edge = std::tuple<float, float, float, float, float, float, float, float, bool>;

Edge EdgeOf(Vector2 v0, Vector2 v1, Vector2 v2, Vector2 v3, bool oneSided) {
  return {v0.x, v0.y, v1.x, v1.y, v2.x, v2.y, v3.x, v3.y, oneSided};
}

// Every edge of the collider's fixtures in the world, sorted.
std::vector<Edge> BuiltEdges(const Collider2D* c) {
  std::vector<Edge> out;
  for (b2Body* b = PhysicsWorld2D::Current()->world().GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (PhysicsWorld2D::ColliderOf(f) != c) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2EdgeShape e;
        if (f->GetType() == b2Shape::e_chain) {
          static_cast<b2ChainShape*>(f->GetShape())->GetChildEdge(&e, i);
        } else {
          EXPECT_EQ(f->GetType(), b2Shape::e_edge);
          e = *static_cast<b2EdgeShape*>(f->GetShape());
        }
        auto v = [](b2Vec2 p) { return Vector2{p.x, p.y}; };
        out.push_back(
            EdgeOf(v(e.m_vertex0), v(e.m_vertex1), v(e.m_vertex2), v(e.m_vertex3), e.m_oneSided));
      }
    }
  std::sort(out.begin(), out.end());
  return out;
}

// The edges of one open chain, its ends carried on straight.
std::vector<Edge> ChainEdges(const CleanChain2D& chain) {
  const auto& p = chain.points;
  const std::size_t n = p.size();
  std::vector<Edge> out;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vector2 before =
        i > 0 ? p[i - 1] : Vector2{2.0f * p[0].x - p[1].x, 2.0f * p[0].y - p[1].y};
    const Vector2 after =
        i + 2 < n ? p[i + 2]
                  : Vector2{2.0f * p[n - 1].x - p[n - 2].x, 2.0f * p[n - 1].y - p[n - 2].y};
    out.push_back(EdgeOf(before, p[i], p[i + 1], after, true));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The whole outline cleaned at once from its middle out.
ChainCleaner2D CleanedWhole(const std::vector<Vector2>& outline) {
  ChainCleaner2D c;
  const std::size_t mid = outline.size() / 2;
  c.Start(outline[mid]);
  for (std::size_t i = mid + 1; i < outline.size(); ++i) c.AddBack(outline[i]);
  for (std::size_t i = mid; i-- > 0;) c.AddFront(outline[i]);
  return c;
}

std::vector<Vector2> Outline(const std::vector<Vector2>& centers, std::size_t pairs) {
  return physics_test::RibbonOutline({centers.begin(), centers.begin() + pairs + 1}, 0.12f);
}

class GrowingChainTest : public testing_support::World {};

TEST_F(GrowingChainTest, ARoadDrawnPairByPairIsBuiltAtItsEndsOnlyAndSettlesAsBuiltWhole) {
  // Waves, a flat stretch and a tight turn back: runs that are kept long,
  // points that are kept one by one, and a near side where points bunch.
  const auto centers = physics_test::Trace(
      [](float t) {
        if (t < 150.0f) return Vector2{t, 1.5f * std::sin(t / 2.0f)};
        if (t < 190.0f) return Vector2{t, 1.5f * std::sin(75.0f)};
        const float a = (t - 190.0f) * 0.8f;
        return Vector2{190.0f + std::sin(a), 1.5f * std::sin(75.0f) + 1.0f - std::cos(a)};
      },
      2000, 0.1f);
  GameObject* go = GameObject::Create("Trail");
  auto* road = go->AddComponent<EdgeCollider2D>();
  road->SetPoints(Outline(centers, 1));
  Step();
  PhysicsWorld2D& world = *PhysicsWorld2D::Current();
  const std::uint64_t rebuildsAtStart = world.rebuilds();

  std::uint64_t mostPerStep = 0;
  for (std::size_t pairs = 2; pairs < centers.size(); ++pairs) {
    const auto outline = Outline(centers, pairs);
    road->Extend(outline.front(), outline.back());
    const std::uint64_t before = world.chainPointsMade();
    Step();  // a physics step (most frames) builds what changed
    if (pairs > 100) mostPerStep = std::max(mostPerStep, world.chainPointsMade() - before);
    if (pairs % 97 == 0 || pairs + 1 == centers.size()) {
      ASSERT_EQ(road->points(), outline) << pairs << " pairs";
      road->shapeCount();  // built up to this pair, step or not
      ASSERT_EQ(BuiltEdges(road), ChainEdges(CleanedWhole(outline).Whole())) << pairs << " pairs";
    }
  }
  // Built whole once, at the second pair (the first had no inside), and
  // only its ends from then on.
  EXPECT_LE(world.rebuilds() - rebuildsAtStart, 1u);
  EXPECT_GT(world.regrowths(), 1500u);
  const auto whole = CleanedWhole(road->points()).Whole();
  EXPECT_LE(mostPerStep, 6u * (ChainCleaner2D::kPieceEdges + 1));
  EXPECT_GT(whole.points.size(), 4 * mostPerStep) << "the road is long enough to tell";

  // Finished: the one chain a road of these points set at once is.
  road->Settle();
  auto* once = GameObject::Create("Trail")->AddComponent<EdgeCollider2D>();
  once->SetPoints(road->points());
  EXPECT_EQ(road->shapeCount(), 1);
  EXPECT_EQ(once->shapeCount(), 1);
  EXPECT_EQ(BuiltEdges(road), BuiltEdges(once));
  EXPECT_GT(world.rebuilds() - rebuildsAtStart, 1u);
}

TEST(ChainCleanerTest, CleansAsCleaningTheWholeChainWouldAndCutsItIntoPiecesOfTheSameEdges) {
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
    std::size_t mostPoints;  // what a clean chain of it may keep
  };
  auto ribbon = [](auto curve, int pairs) {
    return physics_test::RibbonOutline(physics_test::Trace(curve, pairs, 0.1f), 0.12f);
  };
  auto straight = ribbon([](float t) { return Vector2{t, 0.0f}; }, 300);
  auto curve = ribbon([](float t) { return Vector2{t, 0.6f * std::sin(t / 7.0f)}; }, 700);
  auto turned = curve;
  std::reverse(turned.begin(), turned.end());
  // Sharp turns: the inner edge's points bunch and cross.
  auto tight = ribbon([](float t) { return Vector2{std::sin(3.0f * t), std::cos(2.0f * t)}; }, 400);
  const Case cases[] = {
      {"a straight road: its corners", straight, 4},
      {"a gentle curve", curve, curve.size() / 4},
      {"the curve the other way round", turned, curve.size() / 4},
      {"tight turns", tight, tight.size()},
  };
  constexpr double kHair = 0.0045;
  for (const Case& c : cases) {
    const ChainCleaner2D whole = CleanedWhole(c.outline);
    const CleanChain2D chain = whole.Whole();
    EXPECT_FALSE(chain.twoSided) << c.name;
    EXPECT_LE(chain.points.size(), c.mostPoints) << c.name;
    for (std::size_t i = 0; i + 1 < chain.points.size(); ++i)
      EXPECT_GT(Vector2::Distance(chain.points[i], chain.points[i + 1]), 0.01f) << c.name;
    // Every point of the outline lies within a hair of the chain, or
    // within the merge distance of a point kept.
    for (const Vector2& p : c.outline)
      ASSERT_LT(physics_test::DistanceToChain(p, chain.points),
                kHair + ShapeGeometry2D::kChainMerge)
          << c.name;
    // Solid side out: counter-clockwise around the inside.
    double area = 0.0;
    for (std::size_t i = 0; i < chain.points.size(); ++i) {
      const Vector2 a = chain.points[i], b = chain.points[(i + 1) % chain.points.size()];
      area += double(a.x) * b.y - double(a.y) * b.x;
    }
    EXPECT_GT(area, 0.0) << c.name;

    // Grown a point at each end at a time from its middle pair, it comes
    // to the same; its pieces hold the same edges as the chain in one.
    const std::size_t mid = c.outline.size() / 2;
    ChainCleaner2D grown;
    grown.Start(c.outline[mid]);
    grown.AddFront(c.outline[mid - 1]);
    for (std::size_t k = 1; mid + k < c.outline.size(); ++k) {
      grown.AddBack(c.outline[mid + k]);
      if (mid >= k + 1) grown.AddFront(c.outline[mid - k - 1]);
    }
    EXPECT_EQ(grown.Whole().points, chain.points) << c.name;
    std::vector<CleanChain2D> pieces;
    grown.Pieces(pieces);
    std::vector<Edge> edges;
    for (const CleanChain2D& piece : pieces) {
      EXPECT_LE(piece.points.size(), ChainCleaner2D::kPieceEdges + 1u) << c.name;
      for (const Edge& e : [&] {
             const auto& p = piece.points;
             std::vector<Edge> own;
             for (std::size_t i = 0; i + 1 < p.size(); ++i)
               own.push_back(EdgeOf(i > 0 ? p[i - 1] : piece.prev, p[i], p[i + 1],
                                    i + 2 < p.size() ? p[i + 2] : piece.next, true));
             return own;
           }())
        edges.push_back(e);
    }
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, ChainEdges(chain)) << c.name;
  }
}

}  // namespace
