// A blade meeting a car built in the endless scene: the wheels it unhooks
// stay the car's wheels but drive it no more.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/workshop_scene_world.h"
#include "endless/enemy.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/joint_motor2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/camera.h"
#include "workshop/massive.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// These tests make the car as a player does, by drawing strokes, dropping wheels and pressing
// Launch, and only then put blades where its parts have got to. Blades go in after the launch
// because the car may have moved by then, so their places are read from the live objects.
class EnemySceneTest : public testing_support::WorkshopSceneWorld {
 protected:
  static GameObject* Blade(platform::Vector3 at, Vector2 size) {
    GameObject* blade = GameObject::Create("blade");
    blade->transform()->SetPosition(at);
    auto* box = blade->AddComponent<platform::BoxCollider2D>();
    box->SetSize(size);
    // A trigger reports the overlap without pushing, so whatever happens to the car comes from the
    // blade's behaviour and not from a collision.
    box->SetIsTrigger(true);
    blade->AddComponent<game::Enemy>();
    return blade;
  }
};

TEST_F(EnemySceneTest, UnhookedWheelsKeepTheirPlaceInTheCarsListButNoLongerDriveIt) {
  game::Massive* massive = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  std::vector<Vector2> floor;
  // 21 points, 0.25 apart, make a level line from x = -2.5 to 2.5, half a unit above the wheel
  // centres.
  for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
  StrokeThrough(floor);
  DropWheelAt({-1.8f, -1.3f});
  DropWheelAt({1.8f, -1.3f});
  ASSERT_EQ(massive->wheels.size(), 2u);
  // Copied before the launch, so that the later check compares both the objects and their order
  // with what was there at first.
  const std::vector<GameObject*> wheels = {massive->wheels[0].get(), massive->wheels[1].get()};
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::Massive::play);
  Steps(30);

  // A small blade inside each wheel, clear of the floor stroke above them.
  for (GameObject* w : wheels) Blade(w->transform()->position(), {0.2f, 0.2f});
  Steps(3);
  ASSERT_EQ(massive->wheels.size(), 2u);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    EXPECT_EQ(massive->wheels[i].get(), wheels[i]) << "wheel " << i << " keeps its place";
    EXPECT_FALSE(wheels[i]->GetComponent<platform::WheelJoint2D>()->enabled());
  }
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("trail").size(), 1u) << "the floor is not cut";

  // Full gas: the motors ramp up, but off their joints they turn nothing.
  platform::ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  // At 20 a physics step a ramp from standstill passes 900 on its 46th step, so this has to run
  // long enough for that many.
  Steps(60);
  for (GameObject* w : wheels) {
    EXPECT_GT(w->GetComponent<platform::WheelJoint2D>()->motor().motorSpeed, 900.0f);
    // The spin is bounded and not expected to be zero, since a loose wheel may still fall and
    // roll. The limit lies far below the motor's 900, which a driven wheel would follow.
    EXPECT_LT(std::fabs(w->GetComponent<platform::Rigidbody2D>()->angularVelocity()), 500.0f)
        << "the wheel spins no faster for the gas";
  }
  platform::ScriptedInput::PointerUp();
  Step();
}

// A drawn roof over a drawn floor: a blade at the roof's top cuts the roof
// off the driving car, and the floor, the wheels and the car go on.
TEST_F(EnemySceneTest, ABladeCutsADrawnStrokeOffADrivingCar) {
  game::Massive* massive = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  std::vector<Vector2> floor, roof;
  for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
  for (int i = 0; i <= 12; ++i) {
    // t runs from -1 to 1 and shapes an arch. At both ends 1 - t * t is 0 and the height is -0.7,
    // just above the floor line; in the middle, at i = 6, it is -0.7 + 0.9 = 0.2.
    const float t = (static_cast<float>(i) - 6.0f) / 6.0f;
    roof.push_back({-1.5f + 0.25f * static_cast<float>(i), -0.7f + 0.9f * (1.0f - t * t)});
  }
  StrokeThrough(floor);
  StrokeThrough(roof);
  DropWheelAt({-1.8f, -1.3f});
  DropWheelAt({1.8f, -1.3f});
  ASSERT_EQ(massive->trail.size(), 2u);
  // The list keeps the order of drawing, so the floor is first and the roof second.
  GameObject* floorStroke = massive->trail[0].get();
  GameObject* roofStroke = massive->trail[1].get();
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::Massive::play);
  Steps(30);

  // The stroke's own space still uses the coordinates it was drawn in, so (0, 0.2) is the top of
  // the arch wherever the car has driven.
  const platform::Vector3 top = roofStroke->transform()->TransformPoint({0.0f, 0.2f, 0.0f});
  platform::Transform* root = massive->Car.get();
  // Noted before the cut and in the car's space, as the reference for how far the roof drops.
  const platform::Vector3 topOnCar = root->InverseTransformPoint(top);
  // Reaches 0.15 up and down from the top, far from the floor line a unit below, so only the roof
  // can be cut.
  Blade(top, {0.3f, 0.3f});
  Steps(3);
  ASSERT_TRUE(roofStroke->GetComponent<platform::Rigidbody2D>()) << "a body of its own";
  EXPECT_FALSE(roofStroke->GetComponent<platform::PolygonCollider2D>());
  EXPECT_FALSE(floorStroke->GetComponent<platform::Rigidbody2D>());
  EXPECT_TRUE(floorStroke->GetComponent<platform::PolygonCollider2D>());
  for (const auto& w : massive->wheels)
    EXPECT_TRUE(w->GetComponent<platform::WheelJoint2D>()->enabled());

  Steps(45);
  const platform::Vector3 roofNow = roofStroke->transform()->TransformPoint({0.0f, 0.2f, 0.0f});
  const platform::Vector3 floorNow = floorStroke->transform()->TransformPoint({0.0f, -0.8f, 0.0f});
  EXPECT_LT(roofNow.y - floorNow.y, 0.5f) << "the roof fell from a unit above the floor";
  // The car moves as well, so heights in the world are not enough. In the car's space a roof still
  // attached would stay at the height noted before the cut.
  EXPECT_LT(root->InverseTransformPoint(roofNow).y, topOnCar.y - 0.3f)
      << "it falls away from the car";
}

}  // namespace
