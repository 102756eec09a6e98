// Coins, the arrow to the finish, and the restart zone of a designed level.
#include <gtest/gtest.h>

#include "base/sound_effects.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "levels/coin.h"
#include "levels/finish_strelka.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_burst.h"

namespace {

using game::Coin_manager;
using platform::GameObject;
using platform::Vector2;

// Fixture with one coin at (3, 1) and no collector. Each test adds what should or should not
// collect it, steps the world so physics reports the contact, then reads the coin total, the
// sounds in `played` and whether the coin object still exists.
class CoinTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    game::SoundEffects::player = [this](int n) { played.push_back(n); };
    platform::Physics2D::SetAutoSimulation(true);
    // Made before the coin, which is expected to hold this same effect in `p` once it has started.
    effect = game::Coin::CreateCollectEffect();
    coinObject = GameObject::Create("coin");
    coinObject->transform()->SetPosition({3.0f, 1.0f, 0.0f});
    auto* c = coinObject->AddComponent<platform::CircleCollider2D>();
    c->SetRadius(0.4f);
    c->SetIsTrigger(true);
    coin = coinObject->AddComponent<game::Coin>();
    Step();
  }
  // A drawn road through the coin.
  void Road() {
    // The outline runs out along y 1.1 and back along y 0.9, so both long sides pass 0.1 from the
    // coin's centre, well inside its radius of 0.4.
    GameObject* road = GameObject::Create("Trail");
    road->tag = "trail";
    road->AddComponent<platform::EdgeCollider2D>()->SetPoints(
        {Vector2{0.0f, 1.1f}, Vector2{6.0f, 1.1f}, Vector2{6.0f, 0.9f}, Vector2{0.0f, 0.9f}});
  }
  // A wheel, falling onto the coin.
  void Wheel() {
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->tag = "Player";
    wheel->transform()->SetPosition({3.0f, 1.0f, 0.0f});
    wheel->AddComponent<platform::Rigidbody2D>();
    wheel->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
  }

  std::vector<int> played;
  GameObject* effect = nullptr;
  // A Ref rather than a plain pointer, because collecting destroys the object and the tests then
  // ask whether it is gone. `coin` is a plain pointer and must not be used after that.
  platform::Ref<GameObject> coinObject;
  game::Coin* coin = nullptr;
};

TEST_F(CoinTest, ADrawnRoadCollectsACoinAsTheCarDoes) {
  ASSERT_EQ(coin->p.get(), effect);
  Road();
  Step();
  EXPECT_EQ(Coin_manager::coins, 1);
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kCoins), 1);
  EXPECT_FALSE(coinObject) << "the coin is gone";
  EXPECT_EQ(effect->transform()->position(), platform::Vector3(3.0f, 1.0f, 0.0f));
  EXPECT_TRUE(effect->GetComponent<platform::ParticleBurst>()->isPlaying());
  EXPECT_EQ(played, std::vector<int>{0});
}

TEST_F(CoinTest, ACoinTouchedByAWheelAndARoadInOneStepPaysOnce) {
  Road();
  Wheel();
  // Both colliders overlap the coin from the first step; the further steps give a second payment
  // time to show.
  Steps(3);
  EXPECT_EQ(Coin_manager::coins, 1);
  EXPECT_EQ(played, std::vector<int>{0});
}

TEST_F(CoinTest, OnlyTheCarsWheelsAndTheRoadsCollect) {
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({3.0f, 1.0f, 0.0f});
  // Same body, radius and place as the wheel but without the "Player" tag, so contact alone must
  // not pay.
  rock->AddComponent<platform::Rigidbody2D>();
  rock->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
  Steps(3);
  EXPECT_EQ(Coin_manager::coins, 0);
  EXPECT_TRUE(coinObject);
}

class ArrowTest : public testing_support::World {};

TEST_F(ArrowTest, TheArrowPointsFromThePivotToTheFinish) {
  GameObject* finish = GameObject::Create("Finish");
  finish->transform()->SetPosition({4.0f, 2.0f, 0.0f});
  GameObject* pivot = GameObject::Create("Camera");
  auto* arrow = GameObject::Create("Arrow")->AddComponent<game::Finish_strelka>();
  arrow->pivot = pivot->transform();
  EXPECT_EQ(game::Finish_strelka::instance.get(), arrow);
  struct Row {
    platform::Vector3 pivot;
    float angle;
  };
  // The angle is that of finish minus pivot, in degrees: from (4, -1) the difference is (0, 3),
  // which gives 90, and from (7, 2) it is (-3, 0), which gives 180.
  const Row rows[] = {{{4.0f, 2.0f, 0.0f}, 0.0f},  // on the finish: atan2(0, 0)
                      {{4.0f, -1.0f, 0.0f}, 90.0f},
                      {{7.0f, 2.0f, 0.0f}, 180.0f}};
  for (const Row& r : rows) {
    pivot->transform()->SetPosition(r.pivot);
    Step();
    EXPECT_FLOAT_EQ(arrow->angle, r.angle);
    // The rotation is read back from the transform, so it gets a wider tolerance than the `angle`
    // field.
    EXPECT_NEAR(arrow->transform()->eulerAngles().z, r.angle, 1e-3f);
  }
}

}  // namespace
