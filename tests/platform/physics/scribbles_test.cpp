// Road scribbles drawn over a car: every piece of its strokes meets every
// edge of every road near it. The contacts a body takes on stay bounded, and
// the car keeps the road it had under its wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/world.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/test_ribbons.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using namespace platform;
using physics_test::RibbonOutline;
using physics_test::Trace;

// A short arc of `pairs` pen steps 0.1 apart, turning by `turn` a step.
std::vector<Vector2> Arc(Vector2 at, float heading, float turn, int pairs) {
  std::vector<Vector2> c{at};
  float a = heading;
  for (int k = 0; k < pairs; ++k, a += turn)
    c.push_back(c.back() + Vector2{std::cos(a), std::sin(a)} * 0.1f);
  return c;
}

class ScribblesTest : public testing_support::World {
 protected:
  float Uni(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  // A straight road of `steps` pen steps from x = -10, a car of 64 short
  // strokes standing on it on 6 braking wheels, and then 120 road scribbles
  // drawn over it.
  void WedgeACar(int steps) {
    GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(
        RibbonOutline(Trace(
                          [](float t) {
                            return Vector2{-10.0f + t, 0.0f};
                          },
                          steps, 0.1f),
                      0.12f));
    const Vector2 at{0.0f, 0.9f};
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(at);
    body = car->AddComponent<Rigidbody2D>();
    for (int i = 0; i < 64; ++i) {
      GameObject* s = GameObject::Create("Trail", car->transform());
      s->layer = 12;
      const auto arc = Arc(at + Vector2{Uni(-1.5f, 1.2f), Uni(-0.2f, 0.4f)}, Uni(-3.1f, 3.1f),
                           Uni(-0.3f, 0.3f), 6);
      s->AddComponent<PolygonCollider2D>()->SetPath(0, RibbonOutline(arc, 0.12f));
    }
    for (int i = 0; i < 6; ++i) {
      GameObject* w = GameObject::Create("wheel");
      const Vector2 drop = at + Vector2{-1.5f + 0.6f * static_cast<float>(i), -0.6f};
      w->transform()->SetPosition(drop);
      w->AddComponent<Rigidbody2D>();
      w->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
      auto* j = w->AddComponent<WheelJoint2D>();
      j->SetConnectedBody(body);
      j->SetConnectedAnchor(drop - at);
      j->SetUseMotor(true);
      j->SetMotor({0.0f, 1300.0f});
      wheels.push_back(w);
    }
    Steps(30);  // standing on its wheels, braking
    for (int i = 0; i < 120; ++i) {
      const auto arc = Arc(at + Vector2{Uni(-2.0f, 1.5f), Uni(-0.7f, 0.5f)}, Uni(-3.1f, 3.1f),
                           Uni(-0.6f, 0.6f), 12);
      GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(
          RibbonOutline(arc, 0.12f));
    }
  }

  Rigidbody2D* body = nullptr;
  std::vector<GameObject*> wheels;

 private:
  std::mt19937 rng_{9};
};

TEST_F(ScribblesTest, ACarUnderRoadScribblesTakesBoundedContactsAndStaysOnItsRoad) {
  WedgeACar(200);
  int most = 0, total = 0;
  for (int frame = 0; frame < 10; ++frame) {
    Step(1.0 / 50);
    b2World& w = PhysicsWorld2D::Current()->world();
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
      if (b->GetType() != b2_dynamicBody) continue;
      int n = 0;
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) ++n;
      most = std::max(most, n);
    }
    total = std::max(total, w.GetContactCount());
  }
  // Thousands each for the car and the ground before: the cost of finding
  // a pair grew with all of them, and a step took seconds.
  EXPECT_LE(most, 1024);
  EXPECT_LE(total, 7 * 1024);
  // Those it had it kept: no wheel went through the road it stood on.
  for (GameObject* w : wheels) {
    const Vector3 p = w->transform()->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(p.y, 0.0f) << "a wheel fell through the road";
  }
}

// The car wedged for good: over a second of play it stands on its wheels,
// and something fast meanwhile (a ball shot down at the road beside it,
// which would pass through both edges of the road between two steps) is
// still stopped by the road.
TEST_F(ScribblesTest, AWedgedCarStandsOnItsWheelsAndAFastBallStillStopsOnTheRoad) {
  WedgeACar(240);
  Step(1.0 / 50);
  b2Body* carBody = nullptr;
  for (b2Body* b = PhysicsWorld2D::Current()->world().GetBodyList(); b; b = b->GetNext())
    if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(body)) carBody = b;
  ASSERT_NE(carBody, nullptr);
  int held = 0;
  for (const b2ContactEdge* e = carBody->GetContactList(); e; e = e->next) ++held;
  ASSERT_GE(held, 1024) << "the pile should fill the car's contacts";

  auto wheelsOnTheRoad = [&](const char* when) {
    for (GameObject* w : wheels) {
      const Vector3 p = w->transform()->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << when;
      EXPECT_GT(p.y, 0.0f) << "a wheel fell through the road " << when;
    }
  };
  for (int frame = 0; frame < 25; ++frame) Step(1.0 / 50);
  wheelsOnTheRoad("in the first half second");

  // 60 units a second: over a unit a step, ten times the road's width.
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector2{7.0f, 3.0f});
  auto* rb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  rb->SetVelocity({0.0f, -60.0f});
  for (int frame = 0; frame < 25; ++frame) Step(1.0 / 50);
  const Vector3 p = ball->transform()->position();
  EXPECT_GT(p.y, -0.1f) << "the ball went through the road";
  EXPECT_LT(p.y, 1.0f) << "the ball should have come down onto the road";
  wheelsOnTheRoad("after a second");
}

}  // namespace
