// The physics benchmark compares the generated map stepped through the
// components against the same world in bare Box2D: the two must be one
// world, made alike and moving alike, for the figure to mean anything.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../../bench/physics_bench_worlds.h"
#include "common/world.h"
#include "platform/physics/physics2d.h"

namespace {

using namespace platform;

class BenchWorldsTest : public testing_support::World, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    World::SetUp();
    Physics2D::SetAutoSimulation(false);
  }
  static int Lines(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
  }
};

TEST_P(BenchWorldsTest, TheBareWorldIsTheComponentsWorldAndMovesAlike) {
  const int scale = GetParam();
  const std::vector<Transform*> saws = physics_bench::BuildGeneratedMap(scale);
  PhysicsWorld2D& ours = *PhysicsWorld2D::Current();
  ours.SyncAll();
  b2World raw(b2Vec2(0, 0));
  physics_bench::CopyWorld(ours.world(), raw);

  const std::string made = physics_bench::Describe(ours.world());
  EXPECT_EQ(made, physics_bench::Describe(raw));
  // What is compared is the whole map: the ground, a body for each round
  // trigger and for the road, the car and its wheels on their two joints.
  EXPECT_EQ(Lines(made, "body "), 1 + 370 * scale + 1 + 3);
  EXPECT_EQ(Lines(made, "joint type=7"), 2);  // wheel joints
  // The car's pieces are where its body is, not where the map is.
  const b2Body* car = nullptr;
  for (const b2Body* b = raw.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody &&
        b->GetFixtureList()->GetShape()->GetType() == b2Shape::e_polygon)
      car = b;
  ASSERT_NE(car, nullptr);
  for (const b2Fixture* f = car->GetFixtureList(); f; f = f->GetNext()) {
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    for (int k = 0; k < p->m_count; ++k) EXPECT_LT(p->m_vertices[k].Length(), 1.5f);
  }

  const b2Vec2 start = car->GetPosition();
  const std::uint64_t built = ours.rebuilds();
  for (int step = 1; step <= 300; ++step) {
    physics_bench::TurnSaws(saws);
    ASSERT_TRUE(Physics2D::Simulate(0.02f));
    raw.Step(0.02f, 8, 3);
    if (step % 50 == 0) {
      ASSERT_EQ(physics_bench::Describe(ours.world()), physics_bench::Describe(raw))
          << "after " << step << " steps";
    }
  }
  // The car drove off (there was motion to compare), and the turning saws
  // kept their shapes: to Box2D they never changed.
  EXPECT_GT(car->GetPosition().x - start.x, 3.0f);
  EXPECT_EQ(ours.rebuilds(), built);
}

INSTANTIATE_TEST_SUITE_P(MapSizes, BenchWorldsTest, ::testing::Values(1, 2));

}  // namespace
