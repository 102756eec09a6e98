// The level's bombs where they lie side by side, with coins among them:
// only the car is blown, never the map.
#include <gtest/gtest.h>

#include "base/names.h"
#include "common/world.h"
#include "endless/hazards.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using platform::GameObject;

class LevelHazardsTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
  }
  static GameObject* Put(const platform::Template& t, float x, float y) {
    return platform::Instantiate(t, {x, y, 0.0f}, platform::Quaternion::identity());
  }
  static bool StaysPut(GameObject* go, float x) {
    return !go->GetComponent<platform::Rigidbody2D>() &&
           std::abs(go->transform()->position().x - x) < 1e-4f;
  }
};

TEST_F(LevelHazardsTest, OverlappingBombsAndACoinAmongThemStayPutTillTheCarComes) {
  GameObject* a = Put(game::Hazards::Bomb(), 0.0f, 0.0f);
  GameObject* b = Put(game::Hazards::Bomb(), 0.5f, 0.0f);
  GameObject* coin = Put(game::Hazards::Coin(), 0.25f, 0.3f);
  Steps(30);
  EXPECT_TRUE(StaysPut(a, 0.0f)) << "set off by the bomb beside it";
  EXPECT_TRUE(StaysPut(b, 0.5f)) << "set off by the bomb beside it";
  EXPECT_TRUE(StaysPut(coin, 0.25f)) << "a coin is not blown away";

  // A wheel falling onto both is blown; the bombs stay where they were laid.
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->tag = "Player";
  wheel->transform()->SetPosition({0.25f, 1.2f, 0.0f});
  auto* body = wheel->AddComponent<platform::Rigidbody2D>();
  wheel->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, body->velocity().y);
  }
  EXPECT_GT(highest, 0.0f) << "the wheel was thrown up";
  EXPECT_TRUE(StaysPut(a, 0.0f));
  EXPECT_TRUE(StaysPut(b, 0.5f));
}

// A bomb whose trigger dips into the ledge it lies on leaves the ledge alone.
TEST_F(LevelHazardsTest, ABombLaidIntoTheGroundDoesNotBlowTheGroundAway) {
  GameObject* ledge = GameObject::Create("Ground");
  ledge->layer = game::GameLayers::kGround;
  ledge->transform()->SetPosition({0.0f, -1.0f, 0.0f});
  ledge->AddComponent<platform::BoxCollider2D>()->SetSize({6.0f, 1.2f});
  Put(game::Hazards::Bomb(), 0.0f, 0.0f);
  Steps(30);
  EXPECT_TRUE(StaysPut(ledge, 0.0f));
  EXPECT_NEAR(ledge->transform()->position().y, -1.0f, 1e-4f);
}

// A level's saw cuts what touches its blade, out at the teeth too, not only
// at its hub: a car stroke brushing the blade's rim falls off with a body of
// its own.
TEST_F(LevelHazardsTest, ASawCutsACarStrokeThatBrushesTheRimOfItsBlade) {
  Put(game::Hazards::Saw(), 0.0f, 0.0f);
  GameObject* car = GameObject::Create("Car");
  car->tag = "Car";
  car->transform()->SetPosition({0.0f, 1.3f, 0.0f});
  car->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
  GameObject* stroke = GameObject::Create("Trail", car->transform());
  stroke->tag = "trail";
  stroke->transform()->SetPosition({0.0f, 1.3f, 0.0f});
  stroke->AddComponent<platform::PolygonCollider2D>()->SetPoints(
      {{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {-0.5f, 0.1f}});
  Steps(3);
  EXPECT_NE(stroke->GetComponent<platform::Rigidbody2D>(), nullptr) << "the stroke was not cut";
}

}  // namespace
