// The time scale follows from what holds the game still, in any mix; a
// window's or a stroke's stop lasts until the states are next applied.
#include "base/game_clock.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/shared_values.h"
#include "common/world.h"
#include "platform/time/time.h"

namespace {

using game::GameClock;
using Hold = GameClock::Hold;
using Brief = GameClock::Brief;

class GameClockTest : public testing_support::World {};

// Reads the time scale twice for each row: straight after the row's inputs, then after Apply().
// The two differ where a brief stop is in play: "a window over a game over" goes from 0.001 to
// kStopped, since the hold outlasts the window, while "a window while driving" goes back to 1.
TEST_F(GameClockTest, TheScaleFollowsFromEveryMixOfStates) {
  struct Row {
    const char* name;
    bool driving;  // the workshop's `time`: off while building or stopped
    bool paused;
    bool gameOver;
    std::optional<Brief> brief;
    float now;      // the scale at once
    float applied;  // once the workshop restates its state
  };
  constexpr float kStop = GameClock::kStopped;
  const Row rows[] = {
      {"building", false, false, false, {}, kStop, kStop},
      {"driving", true, false, false, {}, 1.0f, 1.0f},
      {"paused", true, true, false, {}, kStop, kStop},
      {"game over", true, false, true, {}, kStop, kStop},
      {"paused over a game over", true, true, true, {}, kStop, kStop},
      {"paused while building", false, true, false, {}, kStop, kStop},
      {"a window while driving", true, false, false, Brief::kWindow, 0.001f, 1.0f},
      {"a window over a game over", true, false, true, Brief::kWindow, 0.001f, kStop},
      {"a stroke while driving", true, false, false, Brief::kStroke, 0.0f, 1.0f},
      {"a stroke while building", false, false, false, Brief::kStroke, 0.0f, kStop},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new scene lets the holds go, so a row starts without what the row before it left behind.
    GameClock::SceneBegins();
    game::MassiveShared::time = r.driving;
    GameClock::Set(Hold::kPaused, r.paused);
    GameClock::Set(Hold::kGameOver, r.gameOver);
    // The brief stop comes after the flag and the holds, because it lasts only until the states
    // are next applied.
    if (r.brief) GameClock::Stop(*r.brief);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), r.now);
    GameClock::Apply();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), r.applied);
    // Asked after Apply(), when a brief stop no longer counts: "a stroke while driving" expects
    // false here.
    EXPECT_EQ(GameClock::Stopped(), r.applied < 1.0f);
  }
}

TEST_F(GameClockTest, LettingOneHoldGoKeepsTheOtherAndANewSceneLetsAllGo) {
  game::MassiveShared::time = true;
  GameClock::Set(Hold::kGameOver, true);
  GameClock::Set(Hold::kPaused, true);
  GameClock::Set(Hold::kPaused, false);  // resumed
  EXPECT_TRUE(GameClock::Holds(Hold::kGameOver));
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), GameClock::kStopped);
  GameClock::SceneBegins();
  EXPECT_FALSE(GameClock::Holds(Hold::kGameOver));
  EXPECT_FALSE(GameClock::Holds(Hold::kPaused));
  // `time` has been true since the top of the test, so with both holds gone nothing keeps the
  // scale below 1.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
