// The desktop window's place between runs: its file, where it may open, and
// what the window system keeps as the player moves, resizes and goes
// fullscreen.
#include "platform/render/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::PlaceOnScreens;
using platform::ScreenArea;
using platform::WindowMemory;
using platform::WindowPlacement;

TEST(WindowPlacement, TheFileReadsBackWhatWasWritten) {
  const WindowPlacement cases[] = {
      {.x = 120, .y = -30, .width = 1600, .height = 900, .positioned = true, .fullscreen = true},
      {.width = 800, .height = 600},
  };
  for (const WindowPlacement& p : cases) {
    std::string error;
    const auto read = platform::ParseWindowPlacement(platform::FormatWindowPlacement(p), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, p.width);
    EXPECT_EQ(read->height, p.height);
    EXPECT_EQ(read->positioned, p.positioned);
    if (p.positioned) {
      EXPECT_EQ(std::pair(read->x, read->y), std::pair(p.x, p.y));
    }
    EXPECT_EQ(read->fullscreen, p.fullscreen);
  }
}

TEST(WindowPlacement, ADamagedFileIsRefusedWithItsReason) {
  for (const char* text : {"width 0\n", "width 1280\nheight 99999\n", "width wide\n",
                           "x 5000000\ny 0\n", "height\n", "width 12.5\n"}) {
    std::string error;
    EXPECT_FALSE(platform::ParseWindowPlacement(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // A key of a later version is passed over; one coordinate alone places nothing.
  std::string error;
  const auto read = platform::ParseWindowPlacement("dpi 2\nx 10\nwidth 900\n", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 900);
  EXPECT_FALSE(read->positioned);
}

TEST(WindowPlacement, AWindowOffEveryScreenOpensCentred) {
  const std::vector<ScreenArea> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    int x, y;
    bool kept;
  };
  const Case cases[] = {
      {"on the first screen", 100, 100, true},
      {"on the second screen", 2000, 50, true},
      {"its top strip just on a screen", -1200, 1040, true},
      {"right of both screens", 3300, 100, false},
      {"above them", 100, -400, false},
      {"below them", 100, 1100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlacement p =
        PlaceOnScreens({.x = c.x, .y = c.y, .width = 1280, .height = 720, .positioned = true}, two);
    EXPECT_EQ(p.positioned, c.kept);
    EXPECT_EQ(p.width, 1280);
  }
  // The second screen unplugged: a window left there comes back to the first.
  EXPECT_FALSE(
      PlaceOnScreens({.x = 2000, .y = 50, .positioned = true}, {{0, 0, 1920, 1080}}).positioned);
  // A window larger than any screen shrinks to the largest one.
  const WindowPlacement big = PlaceOnScreens({.width = 4000, .height = 3000}, two);
  EXPECT_EQ(std::pair(big.width, big.height), std::pair(1920, 1080));
}

TEST(WindowPlacement, FullscreenLeavesTheWindowedPlaceToComeBackTo) {
  WindowMemory::Set({.x = 10, .y = 20, .width = 1280, .height = 720, .positioned = true});
  WindowMemory::Moved(200, 150);
  WindowMemory::Resized(1024, 700);
  WindowMemory::SetFullscreen(true);
  // Covering the screen, the window reports the screen's place and size.
  WindowMemory::Moved(0, 0);
  WindowMemory::Resized(1920, 1080);
  WindowPlacement p = WindowMemory::Current();
  EXPECT_TRUE(p.fullscreen);
  EXPECT_EQ(std::pair(p.x, p.y), std::pair(200, 150));
  EXPECT_EQ(std::pair(p.width, p.height), std::pair(1024, 700));
  WindowMemory::SetFullscreen(false);
  WindowMemory::Resized(1100, 720);
  p = WindowMemory::Current();
  EXPECT_FALSE(p.fullscreen);
  EXPECT_EQ(std::pair(p.width, p.height), std::pair(1100, 720));
  // A size of nothing (a window rolled up) is no window to come back to.
  WindowMemory::Resized(0, 0);
  EXPECT_EQ(WindowMemory::Current().width, 1100);
}

}  // namespace
