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
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/camera.h"
#include "workshop/massive.h"

namespace {

using platform::GameObject;
using platform::Vector2;

class EnemySceneTest : public testing_support::WorkshopSceneWorld {};

TEST_F(EnemySceneTest, UnhookedWheelsKeepTheirPlaceInTheCarsListButNoLongerDriveIt) {
  game::Massive* massive = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  std::vector<Vector2> floor;
  for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
  StrokeThrough(floor);
  DropWheelAt({-1.8f, -1.3f});
  DropWheelAt({1.8f, -1.3f});
  ASSERT_EQ(massive->wheels.size(), 2u);
  const std::vector<GameObject*> wheels = {massive->wheels[0].get(), massive->wheels[1].get()};
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::Massive::play);
  Steps(30);

  // A small blade inside each wheel, clear of the floor stroke above them.
  for (GameObject* w : wheels) {
    GameObject* blade = GameObject::Create("blade");
    blade->transform()->SetPosition(w->transform()->position());
    auto* box = blade->AddComponent<platform::BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    box->SetIsTrigger(true);
    blade->AddComponent<game::Enemy>();
  }
  Steps(3);
  ASSERT_EQ(massive->wheels.size(), 2u);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    EXPECT_EQ(massive->wheels[i].get(), wheels[i]) << "wheel " << i << " keeps its place";
    EXPECT_FALSE(wheels[i]->GetComponent<platform::WheelJoint2D>()->enabled());
  }
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("trail").size(), 1u) << "the floor is not cut";

  // Full gas: the motors ramp up, but off their joints they turn nothing.
  platform::ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  Steps(60);
  for (GameObject* w : wheels) {
    EXPECT_GT(w->GetComponent<platform::WheelJoint2D>()->motor().motorSpeed, 900.0f);
    EXPECT_LT(std::fabs(w->GetComponent<platform::Rigidbody2D>()->angularVelocity()), 500.0f)
        << "the wheel spins no faster for the gas";
  }
  platform::ScriptedInput::PointerUp();
  Step();
}

}  // namespace
