// The endless score: a gate scores once for the first stroke through it,
// the best is stored the moment it is beaten, and the run-end detector under
// the track ends the run once, for the car only.
#include "endless/score.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "common/run_end_doubles.h"
#include "common/world.h"
#include "endless/endless_end_game_detector.h"
#include "endless/score_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace {

using game::Score_manager;
using game::StoredPreferences;
using platform::GameObject;
using platform::Vector3;

class ScoreTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
    platform::Transform* ui = platform::UiFactory::CreateCanvas("Canvas")->transform();
    score = platform::UiFactory::CreateText("Score", ui, {}, "");
    best = platform::UiFactory::CreateText("Best", ui, {}, "");
  }
  void MakeDisplay() {
    score->gameObject()->AddComponent<Score_manager>();
    Step();
  }
  // A gate at the origin and a body of `tag` falling through it.
  GameObject* Gate() {
    GameObject* gate = GameObject::Create("gate");
    auto* box = gate->AddComponent<platform::BoxCollider2D>();
    box->SetSize({4.0f, 0.5f});
    box->SetIsTrigger(true);
    gate->AddComponent<game::Score>();
    return gate;
  }
  GameObject* Falling(const std::string& tag, float x, float y) {
    GameObject* go = GameObject::Create("faller");
    go->tag = tag;
    go->transform()->SetPosition({x, y, 0.0f});
    go->AddComponent<platform::Rigidbody2D>();
    go->AddComponent<platform::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    return go;
  }

  platform::Text* score = nullptr;
  platform::Text* best = nullptr;
};

TEST_F(ScoreTest, AFreshInstallShowsNoughtAndTheFirstGateScoresAndStoresOne) {
  MakeDisplay();
  EXPECT_EQ(score->text, "0");
  EXPECT_EQ(best->text, "Best:0");
  Gate();
  Falling("trail", -1.0f, 1.0f);
  Falling("trail", 1.0f, 1.0f);   // a second stroke through the same gate
  Falling("Player", 0.0f, 1.0f);  // a wheel scores nothing
  Steps(60);
  EXPECT_EQ(Score_manager::score, 1);
  EXPECT_EQ(score->text, "1");
  EXPECT_EQ(best->text, "Best:1");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBestScore), 1);
}

TEST_F(ScoreTest, TheBestIsStoredOnlyOnceBeaten) {
  StoredPreferences::SetInt(StoredPreferences::kBestScore, 12);
  MakeDisplay();
  for (int s = 1; s <= 12; ++s) {
    Score_manager::score = s;
    Score_manager::ScoreUpdate();
  }
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBestScore), 12);
  EXPECT_EQ(best->text, "Best:12");
  Score_manager::score = 13;
  Score_manager::ScoreUpdate();
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBestScore), 13);
  EXPECT_EQ(best->text, "Best:13");
}

TEST_F(ScoreTest, TheRunEndDetectorEndsTheRunOnceForTheCarOnly) {
  auto* over = GameObject::Create("Game_over")->AddComponent<testing_support::CountingGameOver>();
  GameObject* detector = GameObject::Create("RunEnd");
  auto* box = detector->AddComponent<platform::BoxCollider2D>();
  box->SetSize({40.0f, 2.0f});
  box->SetIsTrigger(true);
  detector->AddComponent<game::endlessEndGameDetector>();
  Falling("Player", -5.0f, 3.0f);
  Steps(90);
  EXPECT_EQ(over->ends, 0) << "a wheel falling is not the car";
  // The car: its root has a body; its stroke is a child with the collider.
  GameObject* car = GameObject::Create("Car");
  car->tag = "Car";
  car->transform()->SetPosition({2.0f, 3.0f, 0.0f});
  car->AddComponent<platform::Rigidbody2D>();
  GameObject* stroke = GameObject::Create("trail0", car->transform());
  stroke->tag = "trail";
  stroke->AddComponent<platform::BoxCollider2D>()->SetSize({1.0f, 0.3f});
  Steps(120);
  EXPECT_EQ(over->ends, 1);
  over->isGameOver = false;
  car->transform()->SetPosition({2.0f, 3.0f, 0.0f});
  Steps(120);
  EXPECT_EQ(over->ends, 1) << "once per scene";
}

}  // namespace
