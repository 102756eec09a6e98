// The window a run opens: the place the last run left, under the command line.
#include "window_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/debug.h"
#include "platform/storage/data_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty data folder of its own, so a placement stored by one test or by the
// player's real game cannot reach another.
class WindowSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at once apart; tests within one process share
    // the path, hence the wipe before and after.
    root = fs::temp_directory_path() / ("kraylo-window-" + std::to_string(::getpid()));
    fs::remove_all(root);
    platform::DataFolder::SetRoot(root);
    platform::Debug::SetQuiet(true);
  }
  void TearDown() override {
    platform::DataFolder::SetRoot({});
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(WindowSettings, ARunOpensTheWindowTheLastOneLeft) {
  platform::WindowMemory::Set(
      {.x = 300, .y = 200, .width = 1000, .height = 640, .positioned = true, .fullscreen = true});
  ASSERT_TRUE(app::RememberWindow());
  // Clears the placement held in memory, so the 1000 by 640 at 300, 200 expected below has to come
  // from what RememberWindow stored.
  platform::WindowMemory::Set({});

  app::Options plain;
  const platform::WindowPlacement p = app::StartingWindow(plain);
  EXPECT_EQ(std::pair(p.width, p.height), std::pair(1000, 640));
  EXPECT_EQ(std::pair(p.x, p.y), std::pair(300, 200));
  EXPECT_TRUE(p.positioned);
  EXPECT_TRUE(p.fullscreen);

  app::Options sized;
  // With windowGiven set, 800 by 600 replaces the stored size, while the stored position still
  // applies.
  sized.windowGiven = true;
  sized.windowWidth = 800;
  sized.windowHeight = 600;
  const platform::WindowPlacement q = app::StartingWindow(sized);
  EXPECT_EQ(std::pair(q.width, q.height), std::pair(800, 600)) << "--window wins";
  EXPECT_EQ(std::pair(q.x, q.y), std::pair(300, 200)) << "and the place stays";
}

TEST_F(WindowSettings, NoFileOrADamagedOneOpensTheCommandLinesWindow) {
  // windowGiven keeps its default here: with no usable stored placement, the options' 900 by 500
  // applies anyway.
  app::Options o;
  o.windowWidth = 900;
  o.windowHeight = 500;
  for (const char* file : {"", "width -3\n"}) {
    SCOPED_TRACE(file);
    // Removed on each pass, so a case that writes nothing really finds no file.
    fs::remove(root / app::kWindowFile);
    if (*file) {
      ASSERT_TRUE(platform::DataFolder::WriteFile(app::kWindowFile, file));
    }
    const platform::WindowPlacement p = app::StartingWindow(o);
    EXPECT_EQ(std::pair(p.width, p.height), std::pair(900, 500));
    EXPECT_FALSE(p.positioned);
    EXPECT_FALSE(p.fullscreen);
  }
}

}  // namespace
