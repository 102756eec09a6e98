// The bomb that blows parts off the car, and the saw that turns.
#include <gtest/gtest.h>

#include "common/world.h"
#include "endless/explosion_trigger.h"
#include "endless/pila.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// As the car root is kinematic, upward speed on a part can only come from the bomb, with gravity
// working against it. The bomb tests place a part on the trigger and step the physics until the
// blast has acted, while the rule for what may be blown is also asked directly, without a bomb.
class HazardTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
    car = GameObject::Create("Car");
    car->tag = "Car";
    car->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    carBody = car->AddComponent<platform::Rigidbody2D>();
    carBody->SetBodyType(platform::RigidbodyType2D::Kinematic);
    car->AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  }
  // A bomb at `at`, its trigger a circle.
  game::ExplosionTrigger* Bomb(Vector2 at) {
    GameObject* go = GameObject::Create("bomb");
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    auto* c = go->AddComponent<platform::CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(true);
    auto* bomb = go->AddComponent<game::ExplosionTrigger>();
    // One effect that builds an empty object. Its name is what a test can look for to know that
    // the bomb went off.
    bomb->explosion = {{"boom", [](GameObject&) {}}};
    return bomb;
  }
  GameObject* Wheel(Vector2 at) {
    GameObject* w = GameObject::Create("Wheel");
    w->tag = "Player";
    w->transform()->SetPosition({at.x, at.y, 0.0f});
    w->AddComponent<platform::Rigidbody2D>();
    w->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
    w->AddComponent<platform::WheelJoint2D>()->SetConnectedBody(carBody);
    return w;
  }

  GameObject* car = nullptr;
  platform::Rigidbody2D* carBody = nullptr;
};

TEST_F(HazardTest, ABombUnhooksAWheelAndThrowsItUp) {
  Bomb({0.0f, 0.0f});
  GameObject* wheel = Wheel({0.0f, 0.0f});
  Steps(2);
  EXPECT_FALSE(wheel->GetComponent<platform::WheelJoint2D>()->enabled());
  // A stroke is given a body when it is blown loose, but a wheel brings its own, and a second one
  // on the same object would be wrong.
  EXPECT_EQ(wheel->GetComponents<platform::Rigidbody2D>().size(), 1u) << "it had a body already";
  EXPECT_GT(wheel->GetComponent<platform::Rigidbody2D>()->velocity().y, 0.0f);
  EXPECT_TRUE(GameObject::Find("boom"));
}

TEST_F(HazardTest, ABombBlowsACarStrokeLooseWithABodyOfItsOwn) {
  // Three units to the side of the car root, whose box reaches only 0.25 from its centre, so the
  // trigger with its radius of 0.5 touches the stroke alone.
  Bomb({3.0f, 5.0f});
  GameObject* stroke = GameObject::Create("Trail", car->transform());
  stroke->tag = "trail";
  stroke->transform()->SetPosition({3.0f, 5.0f, 0.0f});
  stroke->AddComponent<platform::BoxCollider2D>()->SetSize({0.6f, 0.3f});
  Steps(6);
  // Looked up on the stroke itself, which was made without a body, so finding one shows that the
  // bomb added it.
  auto* own = stroke->GetComponent<platform::Rigidbody2D>();
  ASSERT_TRUE(own);
  EXPECT_GT(own->velocity().y, 0.0f);
}

// Each refused collider lacks something different: the root is the car itself, the road has the
// strokes' tag but is no part of the car, and the rope has a body but hangs on a distance joint.
// The wheel is there to show that the check does not simply refuse everything.
TEST_F(HazardTest, TheCarRootARoadAndARopeAreNotBlown) {
  GameObject* road = GameObject::Create("Trail");
  road->tag = "trail";
  auto* edge = road->AddComponent<platform::EdgeCollider2D>();
  GameObject* rope = GameObject::Create("Rope");
  rope->AddComponent<platform::Rigidbody2D>();
  auto* ropeShape = rope->AddComponent<platform::CircleCollider2D>();
  rope->AddComponent<platform::DistanceJoint2D>();
  GameObject* wheel = Wheel({0.0f, 0.0f});
  EXPECT_FALSE(game::ExplosionTrigger::Blows(car->GetComponent<platform::BoxCollider2D>()));
  EXPECT_FALSE(game::ExplosionTrigger::Blows(edge));
  EXPECT_FALSE(game::ExplosionTrigger::Blows(ropeShape));
  EXPECT_TRUE(game::ExplosionTrigger::Blows(wheel->GetComponent<platform::CircleCollider2D>()));
}

TEST_F(HazardTest, ASawTurnsClockwiseByItsSpeedEveryFrameWhateverTheFrameTime) {
  auto* saw = GameObject::Create("pila")->AddComponent<game::Pila>();
  saw->speed = 3.0f;
  Steps(10, 1.0 / 60.0);
  // Ten frames of 3 degrees make -30, which is read back as 330 because the angle is given from 0
  // to 360.
  EXPECT_NEAR(saw->transform()->eulerAngles().z, 330.0f, 1e-3f);
  // These frames are six times as long, yet the angle falls by the same 30 degrees. A turn scaled
  // by time would give a different result here.
  Steps(10, 1.0 / 10.0);
  EXPECT_NEAR(saw->transform()->eulerAngles().z, 300.0f, 1e-3f);
}

}  // namespace
