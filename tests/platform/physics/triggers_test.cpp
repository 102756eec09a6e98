// Trigger and contact calls: which pairs report, who is called, when, and
// that what the calls change is applied after the step.
#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/test_ribbons.h"

namespace {

using namespace platform;

// Builds small 2D scenes, runs them for a set number of steps and then reads what the callbacks
// recorded. Counter tallies trigger and contact calls, and keeps the other object's name as its
// own string, so the record does not depend on that object still existing. Hazard instead changes
// the world from inside its callback, adding a body, pushing it and asking for a destroy. Tests
// read the tallies only after stepping, since the calls come from the step. Objects left over from
// one round of a loop stay in the scene, so later rounds are built further along x.
struct Counter : Behaviour {
  int enters = 0, exits = 0, hits = 0, unhits = 0;
  std::vector<std::string> others;
  Collision2D last;
  void OnTriggerEnter2D(Collider2D* other) override {
    ++enters;
    others.push_back(other->gameObject()->name);
  }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++hits;
    last = c;
    others.push_back(c.gameObject()->name);
  }
  void OnCollisionExit2D(const Collision2D&) override { ++unhits; }
};

class TriggersTest : public testing_support::World {
 protected:
  // The type is used only when withBody is true; without a body the argument has no effect.
  Counter* Coin(const char* name, Vector2 at, RigidbodyType2D type, bool withBody) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    if (withBody) go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(true);
    return go->AddComponent<Counter>();
  }
};

// Neither the road nor the coin is a dynamic body. The road's shape is replaced 60 times while it
// overlaps the coin, and those replacements must count as one continuing overlap, not as a new
// enter each time.
TEST_F(TriggersTest, ARoadDrawnThroughAStaticTriggerEntersItOnce) {
  struct Case {
    const char* name;
    RigidbodyType2D type;
    bool withBody;
  };
  const Case cases[] = {{"coin without a body", RigidbodyType2D::Static, false},
                        {"static coin", RigidbodyType2D::Static, true},
                        {"kinematic coin", RigidbodyType2D::Kinematic, true}};
  float x = 0;
  for (const Case& c : cases) {
    Counter* coin = Coin(c.name, {x, 0}, c.type, c.withBody);
    Steps(5);
    // The road grows a pair at a time through the coin, as a pen lays it.
    GameObject* road = GameObject::Create("Trail");
    auto* edge = road->AddComponent<EdgeCollider2D>();
    // One position gives no outline yet. The loop adds the second before the first SetPoints, so
    // the edge gets at least two points: one left and one right.
    std::vector<Vector2> centers{{x - 3, 0.1f}};
    for (int k = 1; k <= 60; ++k) {
      // The centre line runs from x - 3 to x + 3 at height 0.1. With width 0.12 its edges lie at
      // 0.04 and 0.16, both inside the coin's radius of 0.3, and the tip reaches the coin at about
      // k = 28.
      centers.push_back({x - 3 + 0.1f * k, 0.1f});
      edge->SetPoints(physics_test::RibbonOutline(centers, 0.12f));
      Step(1.0 / 50);
    }
    Steps(20);
    EXPECT_EQ(coin->enters, 1) << c.name;
    // Stops here when nothing was recorded, because front() on an empty vector is undefined.
    ASSERT_FALSE(coin->others.empty()) << c.name;
    EXPECT_EQ(coin->others.front(), "Trail");
    // Read before the road is destroyed, while it still lies across the coin.
    EXPECT_EQ(coin->exits, 0) << c.name;
    Destroy(road);
    // Only the road is destroyed, so the old coin stays. The next road spans 7 to 13 and cannot
    // touch a coin at 0.
    x += 10;
  }
}

TEST_F(TriggersTest, ABodyPassingThroughATriggerEntersAndLeavesOnce) {
  Counter* zone = Coin("zone", {0, 0}, RigidbodyType2D::Static, false);
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 3});
  auto* rb = car->AddComponent<Rigidbody2D>();
  auto* carSeen = car->AddComponent<Counter>();
  // The stroke has a collider but no body of its own, so it moves with the car's. The car has no
  // collider and can hear of the trigger only through its body.
  GameObject* stroke = GameObject::Create("Trail", car->transform());
  auto* box = stroke->AddComponent<BoxCollider2D>();
  box->SetSize({0.5f, 0.5f});
  auto* strokeSeen = stroke->AddComponent<Counter>();
  rb->SetGravityScale(0);
  // The box is 0.25 and the zone 0.3 from centre to edge, so they overlap from y = 0.55 down to y
  // = -0.55. From y = 3 at speed 3 that is about 0.8 s to 1.2 s, and the run must outlast it to
  // see the exit.
  rb->SetVelocity({0, -3});
  Steps(120);
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->exits, 1);
  EXPECT_EQ(zone->others.front(), "Trail");
  // The collider's own object and its body's object both hear of it.
  EXPECT_EQ(strokeSeen->enters, 1);
  EXPECT_EQ(carSeen->enters, 1);
  EXPECT_EQ(carSeen->exits, 1);
}

TEST_F(TriggersTest, SolidContactsCallCollisionEnterOnceWithTheOtherCollider) {
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  auto* groundSeen = ground->AddComponent<Counter>();
  GameObject* box = GameObject::Create("box");
  box->transform()->SetPosition({0, 3});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  auto* boxSeen = box->AddComponent<Counter>();
  Steps(120);
  EXPECT_EQ(boxSeen->hits, 1);
  EXPECT_EQ(groundSeen->hits, 1);
  EXPECT_EQ(boxSeen->enters, 0);
  EXPECT_EQ(boxSeen->last.gameObject(), ground);
  // Each receiver gets its own view: gameObject() is the other object, while otherCollider is the
  // receiver's own collider.
  EXPECT_EQ(boxSeen->last.otherCollider, box->GetComponent<BoxCollider2D>());
  ASSERT_GT(boxSeen->last.contactCount(), 0);
  EXPECT_NEAR(boxSeen->last.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
  // The velocity is the other object's minus the receiver's. For the box that is 0 - (-v), which
  // is positive; the ground sees the same speed with the opposite sign.
  EXPECT_GT(boxSeen->last.relativeVelocity.y, 1.0f) << "the ground comes up at the falling box";
  EXPECT_LT(groundSeen->last.relativeVelocity.y, -1.0f);
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.05f) << "resting on the ground";
}

// Both rounds start two boxes half overlapping. The free pair shows that this placement does
// collide, so the silence of the joined pair comes from the joint.
TEST_F(TriggersTest, BodiesJoinedByAJointDoNotCollide) {
  for (bool joined : {false, true}) {
    GameObject* a = GameObject::Create("a");
    // The joined pair stands 20 units away because the free pair is still in the scene.
    a->transform()->SetPosition({joined ? 20.0f : 0.0f, 0});
    auto* ra = a->AddComponent<Rigidbody2D>();
    ra->SetGravityScale(0);
    a->AddComponent<BoxCollider2D>();
    auto* seen = a->AddComponent<Counter>();
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({joined ? 20.5f : 0.5f, 0});
    auto* rbb = b->AddComponent<Rigidbody2D>();
    rbb->SetGravityScale(0);
    b->AddComponent<BoxCollider2D>();
    if (joined) b->AddComponent<DistanceJoint2D>()->SetConnectedBody(ra);
    Steps(30);
    EXPECT_EQ(seen->hits, joined ? 0 : 1) << (joined ? "joined" : "free");
    const float gap = b->transform()->position().x - a->transform()->position().x;
    if (joined) {
      EXPECT_NEAR(gap, 0.5f, 0.02f) << "held at its distance, overlapping";
    } else {
      EXPECT_GT(gap, 0.9f) << "pushed apart";
    }
  }
}

// A hazard as the game writes one: cut the stroke loose, push it, drop it.
struct Hazard : Behaviour {
  int seen = 0;
  // Runs once for each stroke that enters. The body check keeps a stroke from getting a second
  // body, while the delayed destroy is asked for on every call.
  void OnTriggerEnter2D(Collider2D* other) override {
    ++seen;
    GameObject* go = other->gameObject();
    if (!go->GetComponent<Rigidbody2D>()) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->AddForce({0, 300}, ForceMode2D::Force);
      rb->AddForce({0, 3}, ForceMode2D::Impulse);
    }
    Destroy(go, 1.0f);
  }
};

TEST_F(TriggersTest, WhatTheCallsChangeIsAppliedAfterTheStep) {
  GameObject* saw = GameObject::Create("saw");
  auto* sawCollider = saw->AddComponent<CircleCollider2D>();
  sawCollider->SetIsTrigger(true);
  auto* hazard = saw->AddComponent<Hazard>();
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({-3, 0});
  auto* rb = car->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({4, 0});
  std::vector<GameObject*> strokes;
  for (int i = 0; i < 3; ++i) {
    GameObject* s = GameObject::Create("Trail", car->transform());
    // Centres 0.3 apart with boxes 0.2 high leave gaps of 0.1, so the strokes are three separate
    // colliders on the car's one body.
    s->transform()->SetLocalPosition({0, (i - 1) * 0.3f, 0});
    s->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.2f});
    strokes.push_back(s);
  }
  Steps(50);
  // Giving a stroke its own body moves its collider off the car's body while it may still overlap
  // the saw. That must not count as another enter, or the total would pass 3.
  EXPECT_EQ(hazard->seen, 3);
  for (GameObject* s : strokes) {
    ASSERT_NE(s->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(s->GetComponent<BoxCollider2D>()->attachedRigidbody(),
              s->GetComponent<Rigidbody2D>());
    // The lowest stroke starts 0.3 below the car, so it has to climb more than 0.8 to pass.
    EXPECT_GT(s->transform()->position().y, car->transform()->position().y + 0.5f) << "pushed away";
  }
  // The Ref can be tested after its object is destroyed; the raw pointers in strokes must not be
  // used past that point.
  Ref<GameObject> first(strokes[0]);
  Steps(60);
  EXPECT_FALSE(first) << "destroyed a second later";
  // By now the car has lost every collider it had, and its body must still have a usable position.
  EXPECT_TRUE(std::isfinite(car->transform()->position().x));
}

}  // namespace
