// A moving obstacle of a designed level: its round there and back, what it
// carries, and that it waits while the car is built.
#include "levels/mover.h"

#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using game::Mover;
using platform::GameObject;
using platform::Vector2;

// Along gives the share of the travel covered at time t. Time wraps at the period: 5 s of a 2 s
// round is 1 s into the third round, the far end, so 1. A period of zero or less gives 0, which
// keeps the mover at home.
TEST(MoverRoundTest, ThereInHalfARoundAndBackInAWholeOne) {
  struct Case {
    float t, period, along;
  } cases[] = {{0.0f, 2.0f, 0.0f},  {0.5f, 2.0f, 0.5f}, {1.0f, 2.0f, 1.0f},
               {1.5f, 2.0f, 0.5f},  {2.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f},
               {0.75f, 3.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, {1.0f, -2.0f, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(Mover::Along(c.t, c.period), c.along, 1e-5f) << c.t << " s of " << c.period;
}

// Fixture with automatic physics switched on, because a Mover stands still without it.
class MoverTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
  }
  // A 4 by 0.5 slab at `at`, sliding `travel` and back in `period` seconds.
  Mover* Slab(Vector2 at, Vector2 travel, float period) {
    // Only a collider is added here, no body. Travel and period are set after the Mover is
    // attached but before the first Step, so they are in place when it starts to move.
    GameObject* go = GameObject::Create("Mover");
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->SetSize({4.0f, 0.5f});
    auto* m = go->AddComponent<Mover>();
    m->travel = travel;
    m->period = period;
    return m;
  }
  static Vector2 At(const Mover* m) {
    const platform::Vector3 p = m->transform()->position();
    return {p.x, p.y};
  }
};

TEST_F(MoverTest, ItSlidesItsTravelAndBackOnAKinematicBody) {
  Mover* m = Slab({3.0f, 1.0f}, {0.0f, -2.0f}, 2.0f);
  Step();
  // Slab added no body, so this one came with the Mover.
  auto* body = m->gameObject()->GetComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), platform::RigidbodyType2D::Kinematic);
  Steps(30);  // half a second in: half way down
  // From y = 1, half of the travel of -2 leads to 0. The slab covers 2 units in 60 frames, about
  // 0.033 a frame, so the tolerance of 0.05 forgives being one frame off.
  EXPECT_NEAR(At(m).y, 0.0f, 0.05f);
  EXPECT_NEAR(At(m).x, 3.0f, 1e-3f);
  Steps(30);
  EXPECT_NEAR(At(m).y, -1.0f, 0.05f) << "the far end after half a round";
  Steps(60);
  EXPECT_NEAR(At(m).y, 1.0f, 0.05f) << "home again after a whole round";
  Steps(600);
  EXPECT_NEAR(At(m).y, 1.0f, 0.05f) << "ten rounds on, it has not drifted";
}

TEST_F(MoverTest, WhatStandsOnItRidesWithIt) {
  Mover* m = Slab({0.0f, 0.0f}, {0.0f, 2.0f}, 4.0f);
  GameObject* box = GameObject::Create("Box");
  // The slab's top is at 0.25 and the box's underside at 0.6 - 0.3 = 0.3, so the box drops 0.05
  // and then rests on it. With the slab at y = 2 the box's centre belongs near 2.55.
  box->transform()->SetPosition({0.0f, 0.6f, 0.0f});
  box->AddComponent<platform::BoxCollider2D>()->SetSize({0.6f, 0.6f});
  box->AddComponent<platform::Rigidbody2D>();
  Steps(120);  // two seconds: the slab is at the top
  EXPECT_NEAR(At(m).y, 2.0f, 0.05f);
  EXPECT_GT(box->transform()->position().y, 2.3f) << "lifted on top of it, not left behind";
}

TEST_F(MoverTest, ItWaitsWhileTheWorldIsSteppedByHandAndGoesOnFromThere) {
  Mover* m = Slab({0.0f, 0.0f}, {4.0f, 0.0f}, 4.0f);
  Steps(30);
  const float x = At(m).x;
  EXPECT_GT(x, 0.5f);
  // Frames go on, but physics now advances only through Simulate. Neither the 120 frames nor the
  // single step by hand may move the slab from x.
  platform::Physics2D::SetAutoSimulation(false);
  Steps(120);
  platform::Physics2D::Simulate(0.02f);
  EXPECT_NEAR(At(m).x, x, 1e-3f) << "the workshop's own steps do not move it";
  platform::Physics2D::SetAutoSimulation(true);
  Steps(30);
  // Only the 30 frames before the stop and the 30 after it count: 1 s of a 4 s round, a quarter,
  // which is half of the travel of 4.
  EXPECT_NEAR(At(m).x, 2.0f, 0.1f) << "one second of running world in all";
}

}  // namespace
