#pragma once
// The World fixture: a fresh program run for every test. An engine on the
// manual clock, a fresh temporary data folder and key-value store, every
// shared value reset, and the debug log kept quiet and empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace testing_support {

class World : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of dt seconds of real time (the manual clock moves first).
  void Step(double dt = 1.0 / 60.0) { engine->Step(dt); }
  void Steps(int n, double dt = 1.0 / 60.0) { engine->Steps(n, dt); }
  // Builds a scene from fn and loads it now, as the app does at start-up.
  void LoadScene(std::function<void()> build, int index = 0);
  // The object at `path` exists and is shown.
  static bool IsShown(const std::string& path);
  // The text of the label at `path`, or a note that there is none.
  static std::string TextAt(const std::string& path);

  std::unique_ptr<platform::Engine> engine;
  std::filesystem::path dataDir;
};

// True if the debug log holds a line containing text.
bool LogContains(const std::string& text);

}  // namespace testing_support
