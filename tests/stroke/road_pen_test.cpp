// A long road drawn with the road pen, pair by pair as the running game
// draws it: its collider grows at its ends only (in pieces while it grows),
// holds the outline the pairs give, counts the same ink, and becomes one
// chain again when the pen is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/physics/edge_collider2d.h"
#include "stroke/length_of_line.h"
#include "stroke/ribbon.h"
#include "stroke/stroke_world.h"

namespace {

using game::Trail_Tile;
using platform::GameObject;
using platform::Vector2;

class RoadPenTest : public testing_support::StrokeWorld {};

TEST_F(RoadPenTest, ALongRoadGrowsInPiecesWithItsOutlineAndInkAndEndsAsOneChain) {
  GameObject* pen =
      platform::Instantiate(RoadPen(true), {0.0f, 0.0f, -1.0f}, platform::Quaternion::identity());
  auto* body = pen->GetComponent<Trail_Tile>();
  GameObject* trail = body->trail.get();
  auto* edge = trail->GetComponent<platform::EdgeCollider2D>();
  Step();
  int mostPieces = 0;
  for (int i = 1; i <= 600; ++i) {
    const float t = 0.15f * static_cast<float>(i);
    pen->transform()->SetPosition({t, std::sin(t / 3.0f), -1.0f});
    Step();
    if (i % 50 == 0) mostPieces = std::max(mostPieces, edge->shapeCount());
  }
  ASSERT_EQ(body->leftVertices.size(), 600u);
  const auto whole =
      game::Ribbon::Build(body->centerPositions, body->leftVertices, body->rightVertices);
  EXPECT_EQ(edge->points(), whole.outline);
  EXPECT_GT(mostPieces, 2) << "a long road being drawn is built in pieces";

  // The ink: the right edge's length, pair by pair, as it was always counted.
  float ink = 0.0f;
  for (std::size_t k = body->rightVertices.size() - 1; k-- > 0;)
    ink += Vector2::Distance(Vector2(body->rightVertices[k + 1].Position),
                             Vector2(body->rightVertices[k].Position));
  EXPECT_FLOAT_EQ(game::LengthOfLine::length, ink);

  platform::Destroy(pen);
  Step();
  ASSERT_TRUE(trail->GetComponent<platform::EdgeCollider2D>());
  EXPECT_EQ(edge->points(), whole.outline);
  EXPECT_EQ(edge->shapeCount(), 1) << "a finished road is one chain";
}

}  // namespace
