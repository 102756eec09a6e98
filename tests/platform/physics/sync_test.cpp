// What a step notices on its own. Between steps game code moves objects,
// relayers them, switches colliders off and on and edits materials without
// telling physics; the step passes over whatever did not change, so each of
// these must still be seen, in the step or query that comes next.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "common/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace platform;

// Degrees from a to b, the short way round.
float TurnBetween(float a, float b) {
  return std::remainder(b - a, 360.0f);
}

struct Counter : Behaviour {
  int enters = 0, hits = 0, unhits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
  void OnCollisionExit2D(const Collision2D&) override { ++unhits; }
};

// A static coin (trigger, no body) at the origin.
Counter* Coin() {
  GameObject* go = GameObject::Create("coin");
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(0.3f);
  c->SetIsTrigger(true);
  return go->AddComponent<Counter>();
}

BoxCollider2D* Box(const char* name, Vector2 at, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  return box;
}

class SyncTest : public testing_support::World {};

// Nothing dynamic is involved, so only physics' own pass over static pairs
// can find these overlaps, and only if it learns that something changed.
TEST_F(SyncTest, AChangeBetweenStepsBringsAStaticPairTogether) {
  constexpr int kApart = 9;
  struct Setup {
    Counter* watched;              // who hears the trigger enter
    std::function<void()> change;  // what makes the pair touch
  };
  struct Case {
    const char* name;
    std::function<Setup()> build;
  };
  const Case cases[] = {
      {"moved by its parent",
       [] {
         Counter* coin = Coin();
         GameObject* holder = GameObject::Create("holder");
         Box("wall", {5, 0}, holder->transform());
         return Setup{coin, [holder] { holder->transform()->SetPosition({-5, 0}); }};
       }},
      {"moved to a layer the coin meets",
       [] {
         Counter* coin = Coin();
         BoxCollider2D* box = Box("wall", {0, 0});
         box->gameObject()->layer = kApart;
         return Setup{coin, [box] { box->gameObject()->layer = 0; }};
       }},
      {"switched on again",
       [] {
         Counter* coin = Coin();
         BoxCollider2D* box = Box("wall", {0, 0});
         box->SetEnabled(false);
         return Setup{coin, [box] { box->SetEnabled(true); }};
       }},
      {"made a trigger over a solid",
       [] {
         // Two static solids overlap and say nothing, until one is a trigger.
         GameObject::Create("coin")->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
         BoxCollider2D* box = Box("wall", {0, 0});
         return Setup{box->gameObject()->AddComponent<Counter>(),
                      [box] { box->SetIsTrigger(true); }};
       }},
  };
  Physics2D::IgnoreLayerCollision(0, kApart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Setup setup = c.build();
    Steps(10);
    EXPECT_EQ(setup.watched->enters, 0);
    setup.change();
    Steps(10);
    EXPECT_EQ(setup.watched->enters, 1);
    for (const char* name : {"coin", "holder", "wall"})
      if (GameObject* go = GameObject::Find(name)) Destroy(go);
    Steps(1);
  }
}

// A query between steps (stepping manual) sees a collider where its parent
// put it, not where it was built.
TEST_F(SyncTest, AQuerySeesAColliderMovedByItsParent) {
  Physics2D::SetAutoSimulation(false);
  GameObject* holder = GameObject::Create("holder");
  BoxCollider2D* box = Box("wall", {0, 0}, holder->transform());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  holder->transform()->SetPosition({4, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), box);
  holder->transform()->SetEulerAngles({0, 0, 45});
  // Turned by 45 degrees about (4, 0): a corner now reaches 0.7 to the right.
  EXPECT_EQ(Physics2D::OverlapPoint({4.65f, 0}), box);
}

// A body asleep on the ground stays asleep, so only the layer check can tell
// its contact that the two layers no longer meet.
TEST_F(SyncTest, ALayerChangedOnASleepingBodyEndsItsContact) {
  Physics2D::IgnoreLayerCollision(0, 9);
  GameObject* ground = Box("ground", {0, -0.5f})->gameObject();
  ground->transform()->SetLocalScale({20, 1, 1});
  GameObject* crate = Box("crate", {0, 0.5f})->gameObject();
  auto* rb = crate->AddComponent<Rigidbody2D>();
  auto* seen = crate->AddComponent<Counter>();
  for (int i = 0; i < 600 && rb->IsAwake(); ++i) Step();
  ASSERT_TRUE(rb->IsSleeping());
  ASSERT_EQ(seen->hits, 1);
  crate->layer = 9;
  Steps(3);
  EXPECT_EQ(seen->unhits, 1);
}

// A shared material edited after its colliders were built: they pick it up.
TEST_F(SyncTest, AMaterialEditedAfterBuildingReachesItsColliders) {
  auto bouncy = PhysicsMaterial2D::Create("ball", 0.4f, 0.0f);
  GameObject* ground = Box("ground", {0, -0.5f})->gameObject();
  ground->transform()->SetLocalScale({20, 1, 1});
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 2});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  circle->SetSharedMaterial(bouncy);
  Steps(5);  // built with bounciness 0, still falling
  ASSERT_LT(rb->velocity().y, 0.0f);
  bouncy->SetBounciness(1.0f);
  float highestAfterLanding = -1e9f;
  bool landed = false;
  for (int i = 0; i < 120; ++i) {
    Step();
    if (!landed) landed = rb->velocity().y >= 0.0f;
    if (landed)
      highestAfterLanding = std::max(highestAfterLanding, ball->transform()->position().y);
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(highestAfterLanding, 1.0f) << "it bounced back up";
}

// Written back every step, a turning body's transform keeps up with it, and a
// placement game code gives it between steps still wins.
TEST_F(SyncTest, ATransformFollowsABodyTurningOnTheSpot) {
  GameObject* saw = GameObject::Create("saw");
  saw->transform()->SetPosition({1, 2, 3});
  auto* rb = saw->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetAngularVelocity(-90);
  saw->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  Steps(30);
  const float turned = rb->rotation();
  EXPECT_LT(turned, -20.0f);
  EXPECT_NEAR(TurnBetween(saw->transform()->eulerAngles().z, turned), 0.0f, 1e-3f);
  EXPECT_EQ(saw->transform()->position(), Vector3(1, 2, 3));

  saw->transform()->SetPosition({-4, 0, 3});
  saw->transform()->SetEulerAngles({0, 0, 10});
  Steps(3);  // two fixed steps
  EXPECT_NEAR(rb->position().x, -4.0f, 1e-5f);
  EXPECT_NEAR(saw->transform()->position().x, -4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(saw->transform()->position().z, 3.0f);
  EXPECT_NEAR(TurnBetween(saw->transform()->eulerAngles().z, rb->rotation()), 0.0f, 1e-3f);
  EXPECT_LT(rb->rotation(), 10.0f);
  EXPECT_GT(rb->rotation(), 0.0f);
}

}  // namespace
