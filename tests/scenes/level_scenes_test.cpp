// The two level scenes as the app loads them: what a script can find in
// them, the first generated map, and a designed level's first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "base/settings.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/coin.h"
#include "levels/finish_manager.h"
#include "levels/finish_strelka.h"
#include "levels/level_manager.h"
#include "levels/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"

namespace {

using platform::GameObject;

class LevelScenesTest : public testing_support::World {
 protected:
  void Load(void (*build)(), int index) {
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    LoadScene(build, index);
    Step();
  }
};

TEST_F(LevelScenesTest, TheDesignedLevelsStartOnTheFirstLevelWithTheirControls) {
  Load(&game::BuildDesignedLevelsScene, 3);
  ASSERT_TRUE(game::Level_manager::instance);
  EXPECT_GE(game::Level_manager::instance->levels.size(), 3u);
  EXPECT_NE(GameObject::FindWithTag("level"), nullptr);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 1");
  for (const char* path :
       {"Canvas/GaugeBack/Gauge", "Canvas/TwoCanvas/Skip", "Canvas/TwoCanvas/Hint", "Canvas/Coins"})
    EXPECT_TRUE(IsShown(path)) << path;
  // Waiting hidden until they are wanted: the finish panel and the game over.
  for (const char* path : {"FinishPanel", "GameOver", "FinishPanel/TheEnd"})
    EXPECT_FALSE(IsShown(std::string("Canvas/") + path)) << path;
  platform::Transform* canvas = GameObject::Find("Canvas")->transform();
  for (const char* path :
       {"FinishPanel/Next", "FinishPanel/Retry", "FinishPanel/ThreeStars", "GameOver/Reload"})
    EXPECT_NE(canvas->Find(path), nullptr) << path;
}

// A game installed without its level files: a debug build stops at the
// missing levels; a release build says so and the scene still stands.
TEST_F(LevelScenesTest, AFolderWithoutLevelsStillBuildsTheScene) {
  platform::SceneCheck::Tolerate broken;
  game::Settings::current().levelsFolder = "/nonexistent-kraylo-levels";
  Load(&game::BuildDesignedLevelsScene, 3);
  ASSERT_TRUE(game::Level_manager::instance);
  EXPECT_TRUE(game::Level_manager::instance->levels.empty());
  EXPECT_TRUE(testing_support::LogContains("Levels: cannot read"));
}

// A level's moving obstacle slides once the world runs, as its file says.
TEST_F(LevelScenesTest, ALevelsMoverSlidesItsTravelOnceTheWorldRuns) {
  const std::filesystem::path folder = dataDir / "levels";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "01.json") << R"({
    "version": 1, "ink": 10, "start": [-4, 1], "finish": {"at": [20, 1], "size": [1, 2]},
    "ground": [{"kind": "edge", "points": [[-6, 0], [0, 0]]}],
    "movers": [{"shape": {"kind": "polygon", "points": [[4, 0], [6, 0], [6, 1], [4, 1]]},
                "travel": [0, 3], "period": 2}]
  })";
  game::Settings::current().levelsFolder = folder.string();
  Load(&game::BuildDesignedLevelsScene, 3);
  GameObject* level = GameObject::FindWithTag("level");
  ASSERT_NE(level, nullptr);
  platform::Transform* mover = level->transform()->Find("Mover");
  ASSERT_NE(mover, nullptr);
  // As a launch leaves it: game time and the physics running.
  game::MassiveShared::time = true;
  platform::Physics2D::SetAutoSimulation(true);
  Steps(61);
  EXPECT_NEAR(mover->position().y, 3.0f, 0.1f) << "at the top after half a round";
  Steps(60);
  EXPECT_NEAR(mover->position().y, 0.0f, 0.1f) << "back home after a whole one";
}

TEST_F(LevelScenesTest, TheFirstGeneratedMapHasItsCoinsItsFinishAndAnArrowOnIt) {
  Load(&game::BuildGeneratedLevelsScene, 4);
  GameObject* map = GameObject::Find("map");
  ASSERT_NE(map, nullptr);
  int coins = 0, bombs = 0;
  for (platform::Transform* t : map->transform()->children()) {
    coins += t->gameObject()->name == "coin";
    bombs += t->gameObject()->name == "bomb";
  }
  EXPECT_EQ(coins, 100);
  EXPECT_EQ(bombs, 0) << "no bombs on the first map";
  GameObject* finish = GameObject::Find("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->transform()->position(), platform::Vector3(40.0f, 4.0f, 0.0f));
  ASSERT_TRUE(game::Finish_strelka::instance);
  const platform::Vector3 d =
      finish->transform()->position() - game::Finish_strelka::instance->pivot->position();
  EXPECT_NEAR(game::Finish_strelka::instance->angle, std::atan2(d.y, d.x) * 57.29578f, 0.01f);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv.1");
}

// Finishing a map makes the next one harder, by the maps' own count, for a
// player who has never played a designed level past the first.
TEST_F(LevelScenesTest, EachMapFinishedMakesTheNextHarderWhateverTheDesignedLevels) {
  game::StoredPreferences::SetInt(game::StoredPreferences::kLevelN, 0);
  game::StoredPreferences::SetInt(game::StoredPreferences::kLevOld, 2);
  auto bombs = [] {
    int n = 0;
    for (platform::Transform* t : GameObject::Find("map")->transform()->children())
      n += t->gameObject()->name == "bomb";
    return n;
  };
  Load(&game::BuildGeneratedLevelsScene, 4);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv.2");
  EXPECT_EQ(bombs(), 0) << "no bombs before the third map";
  ASSERT_TRUE(game::Finish_manager::f);
  game::Finish_manager::f->Finish();
  Load(&game::BuildGeneratedLevelsScene, 4);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv.3");
  EXPECT_EQ(bombs(), 22);
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kLevelN), 0);
}

// A designed level's finish is shown as the maps' is: its flag stands there,
// and the arrow at the top turns to it, to the next level's once the player
// moves on.
TEST_F(LevelScenesTest, ADesignedFinishHasItsFlagAndTheArrowTurnsToItFromLevelToLevel) {
  Load(&game::BuildDesignedLevelsScene, 3);
  ASSERT_TRUE(game::Level_manager::instance);
  ASSERT_TRUE(game::Finish_strelka::instance);
  EXPECT_TRUE(IsShown("Canvas/Arrow"));
  auto aimsAt = [](const char* level) {
    GameObject* finish = GameObject::Find(std::string(level) + "/Finish");
    ASSERT_NE(finish, nullptr) << level;
    EXPECT_TRUE(IsShown(std::string(level) + "/Finish/Flag")) << level;
    const game::Finish_strelka& arrow = *game::Finish_strelka::instance;
    ASSERT_TRUE(arrow.finish);
    EXPECT_EQ(arrow.finish.get(), finish->transform()) << level;
    ASSERT_TRUE(arrow.pivot);
    const platform::Vector3 d = finish->transform()->position() - arrow.pivot->position();
    EXPECT_NEAR(arrow.angle, std::atan2(d.y, d.x) * 57.29578f, 0.01f) << level;
  };
  aimsAt("Level1");
  game::Level_manager::instance->NextLevel();
  Steps(2);
  aimsAt("Level2");
}

// Wherever the view of a map goes and however far it is zoomed out, the
// picture behind the map fills it, with its pattern fixed in the world.
TEST_F(LevelScenesTest, TheMapsBackgroundCoversWhateverTheViewShows) {
  for (auto [build, index] : {std::pair{&game::BuildGeneratedLevelsScene, 4},
                              std::pair{&game::BuildDesignedLevelsScene, 3}}) {
    Load(build, index);
    platform::Camera* cam = platform::Camera::main();
    ASSERT_NE(cam, nullptr);
    GameObject* back = GameObject::Find("Background");
    ASSERT_NE(back, nullptr);
    for (platform::Vector3 at : {platform::Vector3(0, 0, -10), platform::Vector3(0, 40, -10),
                                 platform::Vector3(1234, -567, -10)}) {
      cam->transform()->SetPosition(at);
      cam->orthographicSize = 50.0f;
      game::MassiveShared::smoothedValue = game::MassiveShared::targetValue = 50.0f;
      Step();
      const platform::Vector3 view = cam->transform()->position();
      const float h = cam->orthographicSize, w = h * cam->aspect();
      ASSERT_GT(h, 20.0f) << "the test wants a view zoomed far out";
      const platform::Vector3 mid = back->transform()->position();
      const platform::Vector3 size = back->transform()->localScale();
      EXPECT_LE(mid.x - size.x / 2, view.x - w) << index << " left of " << view.x;
      EXPECT_GE(mid.x + size.x / 2, view.x + w) << index << " right of " << view.x;
      EXPECT_LE(mid.y - size.y / 2, view.y - h) << index << " below " << view.y;
      EXPECT_GE(mid.y + size.y / 2, view.y + h) << index << " above " << view.y;
      // One repeat of the picture still covers ten units, starting on a multiple of ten.
      const platform::Vector2 tiles =
          back->GetComponent<platform::MeshRenderer>()->sharedMaterial()->mainTextureScale;
      EXPECT_NEAR(size.x / tiles.x, 10.0f, 1e-3f);
      EXPECT_NEAR(size.y / tiles.y, 10.0f, 1e-3f);
      EXPECT_NEAR(std::remainder(mid.x - size.x / 2, 10.0f), 0.0f, 1e-2f);
      EXPECT_NEAR(std::remainder(mid.y - size.y / 2, 10.0f), 0.0f, 1e-2f);
    }
  }
}

// A coin picked up on a designed level or a generated map shows its golden
// burst where it lay, as the endless run's coins do.
TEST_F(LevelScenesTest, ACoinCollectedInEitherLevelSceneBurstsWhereItLay) {
  for (auto [build, index] : {std::pair{&game::BuildDesignedLevelsScene, 3},
                              std::pair{&game::BuildGeneratedLevelsScene, 4}}) {
    SCOPED_TRACE(index);
    Load(build, index);
    auto* coin = platform::FindObjectOfType<game::Coin>();
    ASSERT_NE(coin, nullptr);
    const platform::Vector3 at = coin->transform()->position();
    coin->Collect();
    Step();
    GameObject* effect = GameObject::Find(game::Coin::kEffectName);
    ASSERT_NE(effect, nullptr);
    auto* burst = effect->GetComponent<platform::ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(effect->transform()->position(), at);
  }
}

// A damaged level file leaves its number empty and no other: each later
// level is still its own file, with its own ink and its stars under its own
// key, and play passes over the damaged one with a log line.
TEST_F(LevelScenesTest, ADamagedLevelFileMovesNoOtherLevel) {
  const std::filesystem::path folder = dataDir / "levels";
  std::filesystem::create_directories(folder);
  for (int n = 1; n <= 7; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.json", n);
    const std::string x = std::to_string(n);
    std::ofstream(folder / name) << (n == 3
                                         ? std::string(R"({"version": 1, "ink": 0})")
                                         : R"({"version": 1, "ink": )" + std::to_string(10 * n) +
                                               R"(, "start": [)" + x +
                                               R"(, 1], "finish": {"at": [20, 1], "size": [1, 2]},
                 "ground": [{"kind": "edge", "points": [[-6, 0], [30, 0]]}]})");
  }
  game::Settings::current().levelsFolder = folder.string();
  game::StoredPreferences::SetInt(game::StoredPreferences::kLevelN, 5);
  Load(&game::BuildDesignedLevelsScene, 3);
  game::Level_manager* lm = game::Level_manager::instance.get();
  ASSERT_TRUE(lm);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 6");
  ASSERT_TRUE(lm->curlevel);
  EXPECT_EQ(lm->curlevel->name, "Level6");
  EXPECT_FLOAT_EQ(lm->curlevel->transform()->Find("StartPositon")->position().x, 6.0f)
      << "06.json's start";
  ASSERT_TRUE(game::UIManager::instance);
  EXPECT_EQ(game::UIManager::instance->defaultLength, 60) << "06.json's ink";
  lm->Finish();
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::LevelStarsKey(5)), 3);
  EXPECT_FALSE(game::StoredPreferences::HasKey(game::StoredPreferences::LevelStarsKey(4)));

  // From level 2 the next is level 4, and the key of level 4 is its own.
  game::StoredPreferences::SetInt(game::StoredPreferences::kLevelN, 1);
  Load(&game::BuildDesignedLevelsScene, 3);
  lm = game::Level_manager::instance.get();
  ASSERT_TRUE(lm);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 2");
  lm->NextLevel();
  Step();
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 4");
  EXPECT_EQ(lm->curlevel->name, "Level4");
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kLevelN), 3);
  EXPECT_TRUE(testing_support::LogContains("level 2 (Lv. 3) did not load from its file"));
  EXPECT_TRUE(testing_support::LogContains("03.json: ink"));
}

// A level solved by two roads hints at both: once the hint's video has paid,
// two dotted guides lie over the level, none before it.
TEST_F(LevelScenesTest, AHintOfTwoRoadsShowsTwoDottedGuidesAfterTheVideo) {
  const std::filesystem::path folder = dataDir / "levels";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "01.json") << R"({
    "version": 1, "ink": 10, "start": [-4, 1], "finish": {"at": [20, 1], "size": [1, 2]},
    "ground": [{"kind": "edge", "points": [[-6, 0], [0, 0]]},
               {"kind": "edge", "points": [[6, 0], [22, 0]]}],
    "hint": [[[0, 0], [2, 0.5]], [[4, 0.5], [6, 0]]]
  })";
  game::Settings::current().levelsFolder = folder.string();
  Load(&game::BuildDesignedLevelsScene, 3);
  game::Level_manager* lm = game::Level_manager::instance.get();
  ASSERT_TRUE(lm);
  EXPECT_EQ(GameObject::Find("Hint1"), nullptr) << "no hint before the video";

  lm->OnRewardedVideoShownHint("", {});
  Step();
  GameObject* hint = GameObject::Find("Hint1");
  ASSERT_NE(hint, nullptr);
  ASSERT_EQ(hint->transform()->childCount(), 2);
  for (platform::Transform* guide : hint->transform()->children()) {
    EXPECT_EQ(guide->gameObject()->name, "Guide");
    EXPECT_GT(guide->childCount(), 0) << "dashes along the road";
    for (platform::Transform* dash : guide->children()) {
      EXPECT_TRUE(dash->gameObject()->activeInHierarchy());
      auto* line = dash->gameObject()->GetComponent<platform::LineRenderer>();
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->hasSomethingToDraw());
    }
  }
}

// The first run's hints: the wheel arrow while the car is built, the road
// hint while it drives on the first two levels; a later run shows none.
TEST_F(LevelScenesTest, TheFirstRunShowsTheHintsAndALaterRunNone) {
  Load(&game::BuildDesignedLevelsScene, 3);
  EXPECT_TRUE(IsShown("Canvas/TwoCanvas/Tutor/WheelsTutorial"));
  EXPECT_EQ(TextAt("Canvas/TwoCanvas/Tutor/WheelsTutorial/Text"), "2. DRAG a wheel onto it");
  EXPECT_FALSE(IsShown("Canvas/TwoCanvas/Tutor/ToolsTutorial")) << "no wheels on the car yet";
  auto roadHint = [] {
    platform::Transform* t = GameObject::Find("Canvas")->transform()->Find("ps/RoadTutorial");
    return t ? t->gameObject() : nullptr;
  };
  GameObject* road = roadHint();
  ASSERT_NE(road, nullptr);
  EXPECT_TRUE(road->activeSelf());
  // Its words are written as the driving controls first show.
  GameObject* driving = road->transform()->parent()->gameObject();
  driving->SetActive(true);
  Step();
  EXPECT_EQ(road->GetComponent<platform::Text>()->text, "You need to draw a road to the finish ->");
  driving->SetActive(false);

  // Moving on: the road hint stays for the second level, not past it.
  auto* next = GameObject::Find("Canvas")->transform()->Find("FinishPanel/Next");
  ASSERT_NE(next, nullptr);
  next->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
  Step();
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 2");
  EXPECT_TRUE(road->activeSelf());
  next->gameObject()->GetComponent<platform::Button>()->onClick.Invoke();
  Step();
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 3");
  EXPECT_FALSE(road->activeSelf());

  Load(&game::BuildDesignedLevelsScene, 3);
  EXPECT_FALSE(IsShown("Canvas/TwoCanvas/Tutor")) << "the first run has stored that it was seen";
  road = roadHint();
  ASSERT_NE(road, nullptr);
  EXPECT_FALSE(road->activeSelf());
}

}  // namespace
