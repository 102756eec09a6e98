#pragma once
// Stand-ins for the scene's game-over controller and stall detector, as the
// code below the level mode sees them: they count what they are asked.
#include "base/run_end.h"

namespace testing_support {

class CountingGameOver : public game::GameOverShared {
 public:
  void Awake() override { g = this; }
  void Game_ov() override {
    ++ends;
    isGameOver = true;
  }
  int ends = 0;
};

class CountingIdle : public game::IdleShared {
 public:
  void Awake() override { instance = this; }
  void StartCheck() override { ++checks; }
  int checks = 0;
};

}  // namespace testing_support
