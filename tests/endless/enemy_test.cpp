// The blade that cuts car strokes off and unhooks wheels, and the hazard
// that ends the run at the first touch.
#include "endless/enemy.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/sound_effects.h"
#include "common/run_end_doubles.h"
#include "common/world.h"
#include "endless/enemy_one.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/time/time.h"
#include "stroke/polygon_collider_optimizer.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// The car root is a kinematic body that gravity does not move, so whatever falls in these tests
// has come loose from it. Strokes hang on the root as children without a body, and wheels have
// their own body and a joint to it. Blades are set around these parts, and the physics steps
// deliver the trigger contacts that do the work. The numbers of the sounds asked for are kept in
// `played`, which shows how many cuts there were and of which kind.
class EnemyTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
    // Replaces the player with one that only notes the number, so a test can compare the whole
    // list and catch a sound played twice.
    game::SoundEffects::player = [this](int n) { played.push_back(n); };
    car = GameObject::Create("Car");
    car->tag = "Car";
    car->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    carBody = car->AddComponent<platform::Rigidbody2D>();
    carBody->SetBodyType(platform::RigidbodyType2D::Kinematic);
  }
  // A blade whose trigger is a box of `size` around `at`.
  GameObject* Blade(Vector2 at, Vector2 size = {1.0f, 1.0f}) {
    GameObject* go = GameObject::Create("blade");
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    auto* box = go->AddComponent<platform::BoxCollider2D>();
    box->SetSize(size);
    // Without this the box would be solid and would push wheels away instead of letting them
    // overlap it.
    box->SetIsTrigger(true);
    go->AddComponent<game::Enemy>();
    return go;
  }
  // A car stroke: a child of the car root with a polygon outline, on the
  // car strokes' layer, part of the car body.
  GameObject* CarStroke(Vector2 at) {
    GameObject* s = GameObject::Create("Trail", car->transform());
    s->tag = "trail";
    s->layer = 12;
    s->transform()->SetPosition({at.x, at.y, 0.0f});
    s->AddComponent<platform::PolygonCollider2D>()->SetPoints(
        {{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {-0.5f, 0.1f}});
    return s;
  }
  // Tagged like a car stroke, but with an edge collider and no parent, so the tag alone cannot
  // tell the two apart.
  GameObject* Road(Vector2 from, Vector2 to) {
    GameObject* r = GameObject::Create("Trail");
    r->tag = "trail";
    r->AddComponent<platform::EdgeCollider2D>()->SetPoints({from, to});
    return r;
  }
  GameObject* Wheel(Vector2 at) {
    GameObject* w = GameObject::Create("Wheel");
    w->tag = "Player";
    w->transform()->SetPosition({at.x, at.y, 0.0f});
    w->AddComponent<platform::Rigidbody2D>();
    w->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
    auto* joint = w->AddComponent<platform::WheelJoint2D>();
    joint->SetConnectedBody(carBody);
    // The car's centre is at height 5, so taking 5 off turns a world position into the car's
    // space: a wheel at (2, 0) gets the anchor (2, -5) and starts with its joint at rest.
    joint->SetConnectedAnchor({at.x, at.y - 5.0f});
    return w;
  }

  GameObject* car = nullptr;
  platform::Rigidbody2D* carBody = nullptr;
  std::vector<int> played;
};

TEST_F(EnemyTest, ACarStrokeIsCutLooseFallsAndIsGoneFiveSecondsLater) {
  Blade({3.0f, 5.0f});
  GameObject* cut = CarStroke({3.0f, 5.0f});
  cut->AddComponent<game::PolygonColliderOptimizer>();
  GameObject* kept = CarStroke({-3.0f, 5.0f});
  // The object is destroyed during this test, so its end is watched through a reference that turns
  // empty. The raw pointer `cut` must not be used once that has happened.
  platform::Ref<GameObject> cutRef = cut;
  // Stops at the frame in which the body appears, so that `cutAt` is the time of the cut to within
  // a frame. The limit of ten keeps a missing cut from hanging the test.
  for (int i = 0; i < 10 && !cut->GetComponent<platform::Rigidbody2D>(); ++i) Step();
  const double cutAt = platform::Time::timeAsDouble();
  // One more frame lets the removal of the collider and the optimizer finish before they are
  // checked.
  Step();
  ASSERT_TRUE(cut->GetComponent<platform::Rigidbody2D>()) << "a body of its own";
  EXPECT_FALSE(cut->GetComponent<platform::PolygonCollider2D>()) << "its collider is gone";
  EXPECT_FALSE(cut->GetComponent<game::PolygonColliderOptimizer>());
  EXPECT_EQ(played, std::vector<int>{game::SoundEffects::kStrokeCut});
  EXPECT_FALSE(kept->GetComponent<platform::Rigidbody2D>()) << "the stroke away from it stays";
  EXPECT_TRUE(kept->GetComponent<platform::PolygonCollider2D>());

  Steps(60);
  EXPECT_LT(cut->transform()->position().y, 4.0f) << "it falls away from the car";
  EXPECT_NEAR(kept->transform()->position().y, 5.0f, 1e-4f);
  while (cutRef && platform::Time::timeAsDouble() < cutAt + 6.0) Step();
  EXPECT_FALSE(cutRef);
  EXPECT_NEAR(platform::Time::timeAsDouble(), cutAt + 5.0, 0.05) << "5 s after the cut";
  EXPECT_TRUE(kept->GetComponent<platform::PolygonCollider2D>());
}

// Only a car stroke still part of the car body is cut: a road, a stroke cut
// loose before (a body of its own) and a stroke with a box collider pass.
TEST_F(EnemyTest, RoadsAndStrokesAlreadyLooseAreIgnored) {
  // Large enough to cover all three objects around the origin, so each is really touched and
  // passes only because of what it is.
  Blade({0.0f, 0.0f}, {2.0f, 2.0f});
  GameObject* road = Road({-2.0f, 0.0f}, {2.0f, 0.0f});
  GameObject* loose = GameObject::Create("Trail");
  loose->tag = "trail";
  auto* looseBody = loose->AddComponent<platform::Rigidbody2D>();
  // Kinematic, so it stays inside the blade for all ten steps instead of falling out of it.
  looseBody->SetBodyType(platform::RigidbodyType2D::Kinematic);
  loose->AddComponent<platform::PolygonCollider2D>()->SetPoints(
      {{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {-0.5f, 0.1f}});
  GameObject* untagged = CarStroke({0.0f, 0.0f});
  // Its parent, layer and collider are those of a real car stroke, which leaves the tag as the
  // only reason to pass it by.
  untagged->tag = "Untagged";
  Steps(10);
  EXPECT_TRUE(road->GetComponent<platform::EdgeCollider2D>());
  EXPECT_FALSE(road->GetComponent<platform::Rigidbody2D>());
  EXPECT_TRUE(loose->GetComponent<platform::PolygonCollider2D>());
  EXPECT_EQ(loose->GetComponents<platform::Rigidbody2D>().size(), 1u);
  EXPECT_FALSE(untagged->GetComponent<platform::Rigidbody2D>());
  EXPECT_TRUE(played.empty());
  // Both checks answer false for no collider, so callers need not test for null first.
  EXPECT_FALSE(game::Enemy::IsCarStroke(nullptr));
  EXPECT_FALSE(game::Enemy::IsWheel(nullptr));
}

// A stroke reaching two blades in the same step is cut once: the second
// sees the body the first gave it.
TEST_F(EnemyTest, AStrokeOnTwoBladesAtOnceIsCutOnce) {
  // The blades span 2.4 to 2.8 and 3.2 to 3.6. The stroke spans 2.5 to 3.5, so it overlaps each by
  // 0.3 from the first step.
  Blade({2.6f, 5.0f}, {0.4f, 0.4f});
  Blade({3.4f, 5.0f}, {0.4f, 0.4f});
  GameObject* stroke = CarStroke({3.0f, 5.0f});
  Steps(3);
  EXPECT_EQ(stroke->GetComponents<platform::Rigidbody2D>().size(), 1u);
  EXPECT_EQ(played, std::vector<int>{game::SoundEffects::kStrokeCut});
}

TEST_F(EnemyTest, AWheelComesLooseAndFallsOffTheCar) {
  Blade({2.0f, 0.0f});
  GameObject* hit = Wheel({2.0f, 0.0f});
  GameObject* safe = Wheel({-2.0f, 0.0f});
  Steps(3);
  EXPECT_FALSE(hit->GetComponent<platform::WheelJoint2D>()->enabled());
  EXPECT_TRUE(safe->GetComponent<platform::WheelJoint2D>()->enabled());
  EXPECT_EQ(played, std::vector<int>{game::SoundEffects::kWheelOff});
  Steps(60);
  EXPECT_LT(hit->transform()->position().y, -1.0f) << "nothing holds it to the car";
  // Some sag is allowed because a wheel joint is sprung, but a second of free fall would take the
  // wheel far below -0.5.
  EXPECT_GT(safe->transform()->position().y, -0.5f) << "its joint holds it";
  EXPECT_TRUE(hit->GetComponent<platform::Rigidbody2D>()) << "its own body stays";
}

TEST_F(EnemyTest, TwoCollidersInOneStepEndTheRunOnceAndTheHazardGoes) {
  auto* over = GameObject::Create("Game_over")->AddComponent<testing_support::CountingGameOver>();
  GameObject* hazard = GameObject::Create("hazard");
  auto* box = hazard->AddComponent<platform::BoxCollider2D>();
  // Spans x from -2 to 2, so the wheels at -1 and 1 are both inside it and touch it in the same
  // step.
  box->SetSize({4.0f, 1.0f});
  box->SetIsTrigger(true);
  platform::Ref<game::Enemy_ONE> once = hazard->AddComponent<game::Enemy_ONE>();
  Wheel({-1.0f, 0.0f});
  Wheel({1.0f, 0.0f});
  Steps(3);
  EXPECT_EQ(over->ends, 1);
  EXPECT_FALSE(once) << "it removes itself";
  // With the flag cleared, a second ending would be counted again. The count can then stay at 1
  // only because the hazard is gone, not because the run already counts as over.
  over->isGameOver = false;
  Wheel({0.0f, 0.0f});
  Steps(3);
  EXPECT_EQ(over->ends, 1);
}

TEST_F(EnemyTest, WithNoGameOverControllerTheHazardStillGoesQuietly) {
  GameObject* hazard = GameObject::Create("hazard");
  auto* box = hazard->AddComponent<platform::BoxCollider2D>();
  box->SetIsTrigger(true);
  platform::Ref<game::Enemy_ONE> once = hazard->AddComponent<game::Enemy_ONE>();
  Wheel({0.0f, 0.0f});
  // There is no object to tell about the end of the run, and the hazard has to remove itself all
  // the same.
  Steps(3);
  EXPECT_FALSE(once);
}

}  // namespace
