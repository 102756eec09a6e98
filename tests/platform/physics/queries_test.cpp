// Queries: what they report, in what order, with which layers, and that
// they see colliders made this very frame while nothing steps.
#include <gtest/gtest.h>

#include <limits>

#include "common/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace platform;

// Fires rays, casts and overlap checks at small scenes of colliders and compares the collider,
// distance and order that come back with values worked out by hand. The fixture turns automatic
// simulation off once the base world is set up, so a scene stays where a test put it until that
// test calls Simulate itself. Box builds the usual target, a rectangle centred on its position,
// and the returned pointer serves as the identity that hits are compared with.
class QueriesTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    Physics2D::SetAutoSimulation(false);
  }
  // The size is the full width and height, so a box of size 1 at x = 3 has its faces at 2.5 and
  // 3.5. The distances expected below follow from this.
  BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size = {1, 1}, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
};

TEST_F(QueriesTest, EachQueryReportsWhatItMeets) {
  BoxCollider2D* a = Box("a", {0, 0});
  BoxCollider2D* b = Box("b", {3, 0});
  auto* trigger = Box("zone", {6, 0});
  trigger->SetIsTrigger(true);

  // A null want means the query must miss, and the distance beside it is then not looked at.
  struct Case {
    const char* name;
    std::function<RaycastHit2D()> query;
    Collider2D* want;
    float distance;
  };
  const std::vector<Case> cases = {
      {"ray from the left meets a's face",
       [] {
         return Physics2D::Raycast({-5, 0}, {1, 0});
       },
       a, 4.5f},
      {"ray between the boxes meets b",
       [] {
         // From 1.5 the ray has already passed a, whose right face is at 0.5, and meets b's left
         // face at 2.5 after 1.0.
         return Physics2D::Raycast({1.5f, 0}, {1, 0}, 10);
       },
       b, 1.0f},
      {"ray too short meets nothing",
       [] {
         // The face is 4.5 away, so a reach of 4.0 ends half a unit before it.
         return Physics2D::Raycast({-5, 0}, {1, 0}, 4.0f);
       },
       nullptr, 0},
      {"ray that starts inside a reports it at 0",
       [] {
         return Physics2D::Raycast({0.2f, 0}, {1, 0}, Physics2D::kInfinity);
       },
       a, 0.0f},
      {"linecast stops at its end",
       [] {
         return Physics2D::Linecast({1.5f, 0}, {2.4f, 0});
       },
       nullptr, 0},
      {"linecast reaches b",
       [] {
         return Physics2D::Linecast({1.5f, 0}, {2.6f, 0});
       },
       b, 1.0f},
      {"triggers are hit",
       [] {
         return Physics2D::Raycast({4.5f, 0}, {1, 0});
       },
       trigger, 1.0f},
      {"circle cast meets a face by its radius",
       [] {
         // The distance is how far the centre travels: the circle touches the face at -0.5 when
         // its centre is at -1, which is 4 from the start.
         return Physics2D::CircleCast({-5, 0}, 0.5f, {1, 0});
       },
       a, 4.0f},
      {"circle cast that starts inside reports it at 0",
       [] {
         // The circle's left side is at 1.2 - 0.8 = 0.4, already within a, which ends at 0.5.
         return Physics2D::CircleCast({1.2f, 0}, 0.8f, {1, 0});
       },
       a, 0.0f},
      {"circle cast passing above meets nothing",
       [] {
         // The lowest point of the circle runs at 1.2 - 0.5 = 0.7, above the boxes' tops at 0.5.
         return Physics2D::CircleCast({-5, 1.2f}, 0.5f, {1, 0}, 20);
       },
       nullptr, 0},
      {"box cast meets b",
       [] {
         return Physics2D::BoxCast({1.5f, 0}, {1, 1}, 0, {1, 0}, 5);
       },
       b, 0.5f},
      {"box cast turned 45 degrees reaches further",
       [] {
         // Turned by 45 degrees the unit box leads with a corner 0.7071 from its centre instead of
         // a face at 0.5, so it touches 0.2071 sooner.
         return Physics2D::BoxCast({1.5f, 0}, {1, 1}, 45, {1, 0}, 5);
       },
       b, 0.5f - 0.2071f},
      {"box cast from above, straight down",
       [] {
         // The small box's underside starts at 4.75 and b's top is at 0.5, which leaves 4.25 to
         // travel.
         return Physics2D::BoxCast({3, 5}, {0.5f, 0.5f}, 0, {0, -1}, 10);
       },
       b, 4.25f},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = c.query();
    EXPECT_EQ(hit.collider.get(), c.want) << c.name;
    // A wrong collider is already reported above, so the distance is compared just for a hit that
    // was expected and found.
    if (c.want && hit) {
      EXPECT_NEAR(hit.distance, c.distance, 0.03f) << c.name;
    }
  }

  EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 0.5f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0}, 0.6f), a);
  // The circle spans 0.4 to 2.6 and so reaches into both a, ending at 0.5, and b, starting at 2.5.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f}), b);
  EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 0.0f}), nullptr);
}

// The polygon is cut into several pieces and must still appear as one hit, at the distance of its
// nearest face.
TEST_F(QueriesTest, RaycastAllReportsEveryColliderNearestFirstOnceEach) {
  // Given out of order, one a polygon cut into many pieces and one an edge.
  Box("far", {9, 0});
  Box("near", {2, 0});
  GameObject* poly = GameObject::Create("poly");
  auto* pc = poly->AddComponent<PolygonCollider2D>();
  pc->SetPath(0, {{4, -1}, {5, -1}, {5, 1}, {4.5f, 0}, {4, 1}});  // concave: several pieces
  GameObject* edge = GameObject::Create("edge");
  edge->AddComponent<EdgeCollider2D>()->SetPoints({{7, -1}, {7, 1}});

  const auto hits = Physics2D::RaycastAll({0, -0.5f}, {1, 0});
  ASSERT_EQ(hits.size(), 4u);
  const char* names[] = {"near", "poly", "edge", "far"};
  // The ray starts at x = 0 and runs along x, so one list serves for both the distance and the x
  // of the hit point.
  const float dist[] = {1.5f, 4.0f, 7.0f, 8.5f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider->gameObject()->name, names[i]);
    EXPECT_NEAR(hits[i].distance, dist[i], 0.02f);
    EXPECT_NEAR(hits[i].point.x, dist[i], 0.02f);
    EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f);
  }
}

// The three boxes stand in a column on different layers, so one upward ray passes through all of
// them and the count shows which layers the mask let in.
TEST_F(QueriesTest, LayerMasksAndTheIgnoreRaycastLayer) {
  Box("plain", {0, 0});
  Box("ignored", {0, 2}, {1, 1}, Physics2D::kIgnoreRaycastLayer);
  Box("stroke", {0, 4}, {1, 1}, 12);
  EXPECT_EQ(Physics2D::RaycastAll({0, -5}, {0, 1}).size(), 2u)
      << "Ignore Raycast is left out by default";
  EXPECT_EQ(Physics2D::RaycastAll({0, -5}, {0, 1}, 100, Physics2D::AllLayers).size(), 3u);
  // Clearing bit 12 drops the stroke's layer, and the defaults already leave out the ignored one,
  // so just "plain" remains.
  const int noStrokes = Physics2D::DefaultRaycastLayers & ~(1 << 12);
  const auto hits = Physics2D::RaycastAll({0, -5}, {0, 1}, 100, noStrokes);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->gameObject()->name, "plain");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 0.2f, noStrokes), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({0, 4}, 0.2f), nullptr);
}

TEST_F(QueriesTest, ManualSteppingMovesNothingWhileQueriesSeeNewColliders) {
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 10});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>();
  // The ball has a body that would fall if these frames stepped the physics. Its height staying at
  // 10 shows that they don't.
  Steps(60);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.0f);

  // Made and moved this frame: seen at once.
  BoxCollider2D* wall = Box("wall", {20, 0});
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), wall);
  wall->transform()->SetPosition({30, 0});
  // No step runs between the move and the query, so the new position has to reach the physics by
  // the time of the query: the face is now at 30 - 0.5.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 29.5f, 0.01f);
  wall->SetSize({4, 1});
  // A width of 4 puts the face at 30 - 2 = 28.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 28.0f, 0.01f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), ball->GetComponent<CircleCollider2D>());

  EXPECT_TRUE(Physics2D::Simulate(0.02f));
  EXPECT_LT(ball->transform()->position().y, 10.0f);
  // A step of zero or NaN seconds is refused, and the return value says so.
  EXPECT_FALSE(Physics2D::Simulate(0.0f));
  EXPECT_FALSE(Physics2D::Simulate(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(QueriesTest, DegenerateQueriesNeitherAbortNorInvent) {
  BoxCollider2D* a = Box("a", {0, 0});
  GameObject::Create("line")->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 3}, {5, 3}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A zero-length ray asks what is at its origin (how a wheel drop finds
  // what lies under the pointer).
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0.1f}, {0, 0}).collider.get(), a);
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0.1f}, {1, 0}, 0).collider.get(), a);
  EXPECT_FALSE(Physics2D::Raycast({2, 2}, {0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, 0})) << "an edge has no inside";
  EXPECT_TRUE(Physics2D::RaycastAll({5, 5}, {0, 0}).empty());
  EXPECT_FALSE(Physics2D::Linecast({3, 3}, {3, 3}));
  EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.1f, {0, 0}, 5))
      << "no direction: only the start counts";
  EXPECT_FALSE(Physics2D::CircleCast({3, 0}, 0.1f, {0, 0}, 5));
  EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.0f, {1, 0}).collider.get(), a) << "radius 0 is a ray";
  EXPECT_TRUE(Physics2D::BoxCast({-3, 0}, {0, 0}, 0, {1, 0}));

  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}));
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, nan));
  EXPECT_FALSE(Physics2D::CircleCast({-3, 0}, nan, {1, 0}));
  EXPECT_FALSE(Physics2D::CircleCast({-3, 0}, -1, {1, 0}));
  EXPECT_FALSE(Physics2D::BoxCast({-3, 0}, {inf, 1}, 0, {1, 0}));
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({inf, 0}), nullptr);
  // The log is read after the bad queries above, since they are what writes this message.
  EXPECT_TRUE(testing_support::LogContains("not a number"));
  EXPECT_TRUE(Physics2D::Raycast({-1e4f, 0}, {1, 0}, inf)) << "endless rays still work";
  // At a million units neighbouring floats are 0.0625 apart, so adding 0.001 to the origin gives
  // the origin back. Such a ray has to miss quietly.
  EXPECT_TRUE(Physics2D::Raycast({-1e6f, 0}, {1, 0}, 1e-3f).collider == nullptr);
}

}  // namespace
