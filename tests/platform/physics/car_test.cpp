// A drawn car on motorised wheels: which way the motor drives, that −ω
// matches a wheel's spin, and a long drive over a drawn wavy road.
#include <gtest/gtest.h>

#include <cmath>

#include "common/world.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/test_ribbons.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using namespace platform;
using physics_test::RibbonOutline;
using physics_test::Trace;

struct Car {
  GameObject* root;
  Rigidbody2D* body;
  std::vector<GameObject*> wheels;
  std::vector<WheelJoint2D*> joints;
};

// As the workshop builds one: strokes are children of the car root, wheels
// are bodies of their own joined to it where they were dropped.
Car BuildCar(Vector2 at, const std::vector<std::vector<Vector2>>& strokes, float wheelSpan,
             float motor) {
  Car car;
  car.root = GameObject::Create("Car");
  car.root->tag = "Car";
  car.root->transform()->SetPosition(at);
  car.body = car.root->AddComponent<Rigidbody2D>();
  for (auto centers : strokes) {
    for (Vector2& c : centers) c += at;  // drawn where the car stands
    GameObject* s = GameObject::Create("Trail", nullptr);
    s->layer = 12;
    auto* pc = s->AddComponent<PolygonCollider2D>();
    pc->SetPath(0, RibbonOutline(centers, 0.45f));
    s->transform()->SetParent(car.root->transform(), true);
  }
  for (float dx : {-wheelSpan, wheelSpan}) {
    GameObject* w = GameObject::Create("wheel");
    w->tag = "Player";
    const Vector2 drop = at + Vector2{dx, -0.6f};
    w->transform()->SetPosition(drop);
    w->AddComponent<Rigidbody2D>();
    w->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    auto* j = w->AddComponent<WheelJoint2D>();
    j->SetConnectedBody(car.body);
    j->SetConnectedAnchor(drop - at);
    j->SetUseMotor(true);
    j->SetMotor({motor, 1300.0f});
    car.wheels.push_back(w);
    car.joints.push_back(j);
  }
  return car;
}

// A road drawn left to right along y = f(x), as the road pen lays it.
GameObject* Road(float x0, float x1, const std::function<float(float)>& f) {
  GameObject* road = GameObject::Create("Trail");
  road->tag = "trail";
  const int pairs = static_cast<int>((x1 - x0) / 0.1f);
  road->AddComponent<EdgeCollider2D>()->SetPoints(
      RibbonOutline(Trace(
                        [&](float t) {
                          return Vector2{x0 + t, f(x0 + t)};
                        },
                        pairs, 0.1f),
                    0.12f));
  return road;
}

class CarTest : public testing_support::World {};

TEST_F(CarTest, PositiveMotorSpeedDrivesRightAndMinusOmegaMatchesTheSpin) {
  Road(-20, 200, [](float) { return 0.0f; });
  const auto stroke = Trace([](float t) { return Vector2{-1.2f + t, 0.0f}; }, 24, 0.1f);
  Car car = BuildCar({0, 1.2f}, {stroke}, 1.0f, 1500.0f);
  Steps(180);  // three seconds
  EXPECT_GT(car.root->transform()->position().x, 3.0f) << "drives to the right";
  for (std::size_t i = 0; i < car.wheels.size(); ++i) {
    const float omega = car.wheels[i]->GetComponent<Rigidbody2D>()->angularVelocity();
    EXPECT_LT(omega, 0.0f) << "clockwise";
    // The motor holds the wheel at its speed relative to the car: −ω is it.
    EXPECT_NEAR(-(omega - car.body->angularVelocity()), 1500.0f, 30.0f);
    EXPECT_NEAR(car.joints[i]->jointSpeed(), 1500.0f, 30.0f);
  }
  // Reversed, it brakes and then drives back.
  EXPECT_GT(car.body->velocity().x, 1.0f);
  for (auto* j : car.joints) j->SetMotor({-1500.0f, 1300.0f});
  Steps(480);
  EXPECT_LT(car.body->velocity().x, -1.0f);
}

TEST_F(CarTest, CarOfFiveLongStrokesDrivesAMinuteOverAWavyRoad) {
  auto roadY = [](float x) { return 0.6f * std::sin(x / 7.0f) + 0.25f * std::sin(x / 2.3f); };
  Road(-15, 700, roadY);
  // Five scribbles of 300 pairs each, crossing over themselves.
  std::vector<std::vector<Vector2>> strokes;
  for (int s = 0; s < 5; ++s) {
    const float phase = s * 0.9f, a = 1.3f + 0.1f * s, b = 0.45f + 0.05f * s;
    strokes.push_back(Trace(
        [=](float t) {
          return Vector2{a * std::sin(0.021f * t * (1.0f + 0.1f * s) + phase),
                         0.35f * s * 0.2f + b * std::sin(0.057f * t + phase)};
        },
        300, 1.0f));
  }
  Car car = BuildCar({0, roadY(0) + 1.6f}, strokes, 1.1f, 1500.0f);
  Steps(2);
  int pieces = 0;
  for (Transform* t : car.root->transform()->children())
    pieces += t->gameObject()->GetComponent<PolygonCollider2D>()->shapeCount();
  EXPECT_GT(pieces, 50);

  float lowestClearance = 1e9f;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step(1.0 / 60);
    if (frame % 10 != 0) continue;
    const Vector3 p = car.root->transform()->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame;
    ASSERT_LT(car.body->velocity().magnitude(), 60.0f) << "blown up at frame " << frame;
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
      const Vector3 w = car.wheels[i]->transform()->position();
      // On the car: near the anchor the joint holds it to.
      const Vector2 anchor(car.root->transform()->TransformPoint(car.joints[i]->connectedAnchor()));
      ASSERT_LT(Vector2::Distance(Vector2(w), anchor), 0.6f) << "wheel " << i << " frame " << frame;
      // On the road: never below its surface.
      const float clearance = w.y - roadY(w.x);
      lowestClearance = std::min(lowestClearance, clearance);
      ASSERT_GT(clearance, 0.2f) << "wheel " << i << " fell through at frame " << frame;
      ASSERT_LT(clearance, 6.0f) << "wheel " << i << " flew off at frame " << frame;
    }
  }
  EXPECT_GT(car.root->transform()->position().x, 60.0f) << "it got somewhere";
  EXPECT_GT(lowestClearance, 0.3f);
}

}  // namespace
