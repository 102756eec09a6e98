// The pause menu of every play scene: it freezes a running car and lets it
// go again, but once a run has ended (game over, or the finish of a level)
// its panel lies over the middle of the screen, and pausing does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "base/game_clock.h"
#include "base/run_end.h"
#include "base/shared_values.h"
#include "common/workshop_scene_world.h"
#include "levels/finish_manager.h"
#include "levels/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics2d.h"
#include "platform/time/time.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"
#include "scenes/workshop_scene.h"
#include "shell/pause.h"

namespace {

using platform::GameObject;

struct EndCase {
  const char* name;
  void (*build)();
  int index;
  const char* panel;             // what the end shows, under Canvas; none: play goes on
  std::function<void()> endRun;  // ends the run the scene's way
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

void GameOver() {
  game::GameOverShared::g->Game_ov();
}

const EndCase kEnds[] = {
    {"endlessPlaying", &game::BuildWorkshopScene, 5, nullptr, {}},
    {"endlessGameOver", &game::BuildWorkshopScene, 5, "GameOver", &GameOver},
    {"designedPlaying", &game::BuildDesignedLevelsScene, 3, nullptr, {}},
    {"designedGameOver", &game::BuildDesignedLevelsScene, 3, "GameOver", &GameOver},
    {"designedFinish", &game::BuildDesignedLevelsScene, 3, "FinishPanel",
     [] { game::Level_manager::instance->Finish(); }},
    {"generatedPlaying", &game::BuildGeneratedLevelsScene, 4, nullptr, {}},
    {"generatedGameOver", &game::BuildGeneratedLevelsScene, 4, "GameOver", &GameOver},
    {"generatedFinish", &game::BuildGeneratedLevelsScene, 4, "FinishPanel",
     [] { game::Finish_manager::f->Finish(); }},
};

// Starts in the endless scene; each case loads its own.
class PauseMenuTest : public testing_support::WorkshopSceneWorld,
                      public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    if (GetParam().index != 5) {
      LoadScene(GetParam().build, GetParam().index);
      Step();
    }
  }
  // A car on its way: launched for real in the endless run; in the levels,
  // whose cars come from their files, as the workshop's flags say after a launch.
  void Drive() {
    if (GetParam().index == 5) {
      StrokeThrough({{-2, -0.6f}, {-1, -0.6f}, {0, -0.6f}, {1, -0.6f}, {2, -0.6f}});
      DropWheelAt({-1.6f, -1.3f});
      DropWheelAt({1.6f, -1.3f});
      Click("Canvas/TwoCanvas/pl/Launch");
      ASSERT_TRUE(game::MassiveShared::play);
      return;
    }
    game::MassiveShared::play = true;
    game::MassiveShared::time = true;
    platform::Time::SetTimeScale(1.0f);
    platform::Physics2D::SetAutoSimulation(true);
    Step();
  }
};

TEST_P(PauseMenuTest, PauseWorksInPlayAndDoesNothingOnceTheRunHasEnded) {
  const EndCase& c = GetParam();
  Drive();
  if (c.endRun) {
    c.endRun();
    Steps(60);
    ASSERT_TRUE(IsShown(std::string("Canvas/") + c.panel));
  }
  const float scale = platform::Time::timeScale();
  Click("Canvas/Pause");
  if (c.endRun) {
    EXPECT_FALSE(IsShown("Canvas/PauseMenu")) << "it would open under the " << c.panel;
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), scale);
    EXPECT_TRUE(IsShown("Canvas/Pause"));
    return;
  }
  ASSERT_TRUE(IsShown("Canvas/PauseMenu"));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  Click("Canvas/PauseMenu/Resume");
  EXPECT_FALSE(IsShown("Canvas/PauseMenu"));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseMenuTest, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

class PauseThroughAGameOverTest : public testing_support::WorkshopSceneWorld {};

// Once a game over holds the game still, the pause menu neither freezes nor
// lets go: a resume that still comes (the menu's own call, its panel covered
// by the game over's) leaves the game over holding the game still instead
// of driving on behind its panel.
TEST_F(PauseThroughAGameOverTest, PausingAndResumingKeepAHeldGameOverStill) {
  StrokeThrough({{-2, -0.6f}, {-1, -0.6f}, {0, -0.6f}, {1, -0.6f}, {2, -0.6f}});
  DropWheelAt({-1.6f, -1.3f});
  DropWheelAt({1.6f, -1.3f});
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::MassiveShared::play);
  game::GameOverShared::g->Game_ov();
  Steps(120);  // the game-over animation's 1.5 s
  ASSERT_FALSE(game::GameOverShared::g->enabled()) << "the game-over animation has not ended";
  ASSERT_TRUE(IsShown("Canvas/GameOver"));
  ASSERT_FLOAT_EQ(platform::Time::timeScale(), game::GameClock::kStopped);

  auto* menu = platform::FindObjectOfType<game::Pause>();
  ASSERT_NE(menu, nullptr);
  Click("Canvas/Pause");
  EXPECT_FALSE(IsShown("Canvas/PauseMenu"));
  menu->Resume();
  Steps(30);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), game::GameClock::kStopped);
  EXPECT_TRUE(game::GameClock::Holds(game::GameClock::Hold::kGameOver));
}

}  // namespace
