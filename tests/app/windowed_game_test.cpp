// The game as a player starts it: in a real window on a virtual X display,
// played with the mouse and keys through the X server, and judged by the
// window's own pixels. Where a control stands, and what the window should
// show, comes from a headless run of the same scene at the same size.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/x_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::Layout;
using testing_support::Picture;
using testing_support::VirtualDisplay;
using testing_support::WindowedGame;
using testing_support::WindowPoint;
using testing_support::WindowRect;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kTitle = "Kraylo";
// The sanitizer build starts slowly on a loaded machine.
constexpr auto kWindowTimeout = 30s;
// How long the window may take to show what a step of play changed.
constexpr auto kSettleTimeout = 10s;
// A colour channel may differ this much between the window's renderer and
// the offscreen one (their edges are smoothed differently).
constexpr int kTolerance = 40;
// The grass look of the first level's ground.
constexpr std::array<std::uint8_t, 3> kGrass = {92, 140, 64};

const WindowRect kWholeWindow{0, 0, kWidth, kHeight};

// The car's body, drawn over the first level's left ground where the scene
// asks for it, and the wheel dropped on its left end.
const std::vector<WindowPoint> kBody = {{250, 380}, {300, 388}, {350, 392}, {400, 388}, {450, 380}};
constexpr WindowRect kBodyBox{230, 360, 240, 50};
constexpr WindowPoint kWheelDrop{250, 380};
constexpr WindowRect kWheelBox{220, 350, 60, 60};

class WindowedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kraylo-window-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::string error;
    if (!display_.Start(kWidth, kHeight, error))
      GTEST_SKIP() << "no X server could be started, the windowed game is not tried: " << error;
  }
  // The pictures stay for a person to look at when a check failed.
  void TearDown() override {
    if (HasFailure())
      std::cerr << "the window's pictures are kept in " << dir_ << "\n";
    else
      fs::remove_all(dir_);
  }

  // The headless render of `scene` at the window's size after `script`:
  // its last picture and the layout of its controls.
  void Headless(const std::string& script, Picture& picture, std::optional<Layout>& layout,
                int scene = 3) {
    const fs::path scriptFile = dir_ / "headless.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd =
        std::string(KRAYLO_BINARY) + " --headless --render --scene " + std::to_string(scene) +
        " --window 1280x720 --data-dir " + (dir_ / "headless-data").string() + " --script " +
        scriptFile.string() + " --screenshot " + Out("headless.png") + " --dump " +
        Out("headless.json") + " --log " + Out("headless.log") + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the headless run failed";
    std::string error;
    ASSERT_TRUE(testing_support::ReadPicture(Out("headless.png"), picture, error)) << error;
    std::ifstream dump(dir_ / "headless.json");
    layout.emplace(nlohmann::json::parse(dump), kHeight);
  }

  // Scene 3 in its window, on a data folder of its own; with no scene, the
  // game as a player starts it.
  void StartWindow(bool level = true) {
    std::vector<std::string> args = {"--window", "1280x720", "--data-dir",
                                     (dir_ / "window-data").string()};
    if (level) args.insert(args.begin(), {"--scene", "3"});
    std::string error;
    ASSERT_TRUE(game_.Start(args, Out("window.log"), kTitle, kWindowTimeout, error)) << error;
  }

  // What the window shows once `ready` holds for it, or at `timeout` (a
  // loaded machine draws the game's frames late); kept under `name`.
  Picture GrabWhen(const std::string& name, const std::function<bool(const Picture&)>& ready,
                   std::chrono::milliseconds timeout = kSettleTimeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    Picture p;
    std::string error;
    do {
      std::this_thread::sleep_for(100ms);
      if (!game_.Grab(p, error)) break;
    } while (!ready(p) && std::chrono::steady_clock::now() < end);
    EXPECT_TRUE(error.empty()) << error;
    testing_support::WritePicture(p, Out(name + ".ppm"));
    return p;
  }
  std::string Out(const std::string& name) const { return (dir_ / name).string(); }

  // The headless script lines for a drag through window points (a script
  // counts y from the bottom).
  static std::string ScriptDrag(const std::vector<WindowPoint>& points) {
    std::ostringstream s;
    for (std::size_t i = 0; i < points.size(); ++i)
      s << (i == 0 ? "press " : "move ") << points[i].x << " " << kHeight - points[i].y
        << "\nframes 2\n";
    s << "release\nframes 2\n";
    return s.str();
  }

  fs::path dir_;
  VirtualDisplay display_;
  WindowedGame game_{display_};
};

// The first row from the top where column x shows the grass, or -1.
int GrassTop(const Picture& p, int x) {
  for (int y = 0; y < p.height; ++y) {
    const auto c = p.At(x, y);
    bool near = true;
    for (int i = 0; i < 3; ++i) near = near && std::abs(c[i] - kGrass[i]) <= 12;
    if (near) return y;
  }
  return -1;
}

TEST_F(WindowedGameTest, TheLevelIsDrawnAsTheHeadlessRenderDrawsIt) {
  Picture headless;
  std::optional<Layout> layout;
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\n", headless, layout));
  ASSERT_NO_FATAL_FAILURE(StartWindow());
  const Picture window = GrabWhen("level", [&](const Picture& p) {
    return ShareDiffering(p, headless, kWholeWindow, kTolerance) < 0.05;
  });
  ASSERT_EQ(window.width, kWidth);
  ASSERT_EQ(window.height, kHeight);

  // Left of the gap, in the gap and past it: the ground's top edge where
  // the headless render has it, and no ground in the gap.
  const int left = GrassTop(headless, 200), gap = GrassTop(headless, 900);
  ASSERT_NE(left, -1) << "the headless render shows no grass left of the gap";
  ASSERT_EQ(gap, -1) << "the headless render shows grass in the gap";
  for (int x : {40, 200, 700, 900, 1100, 1250}) {
    const int expected = GrassTop(headless, x), seen = GrassTop(window, x);
    if (expected == -1)
      EXPECT_EQ(seen, -1) << "grass in column " << x << " at row " << seen;
    else
      EXPECT_NEAR(seen, expected, 3) << "the ground's top in column " << x;
  }

  // Each tool of the bar, the launch and the wheel strip where the layout
  // puts them, drawn as the headless render draws them.
  for (const char* path :
       {"Canvas/TwoCanvas/clr/Undo", "Canvas/TwoCanvas/clr/Colors", "Canvas/TwoCanvas/clr/Erase",
        "Canvas/TwoCanvas/clr/Width", "Canvas/TwoCanvas/clr/Look", "Canvas/TwoCanvas/clr/Save",
        "Canvas/TwoCanvas/clr/Garage", "Canvas/TwoCanvas/pl/Launch", "Canvas/Pause"})
    EXPECT_LT(ShareDiffering(window, headless, layout->Rect(path), kTolerance), 0.1) << path;

  // And the whole window, but for the edges the two renderers smooth apart.
  EXPECT_LT(ShareDiffering(window, headless, kWholeWindow, kTolerance), 0.05);
}

TEST_F(WindowedGameTest, APlayerBuildsACarLaunchesItPausesAndClosesTheWindow) {
  // The layout and the first picture first (the wheel comes from the
  // strip's middle entry), then what the pause menu looks like after the
  // same play headless.
  Picture first, paused;
  std::optional<Layout> layout;
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\n", first, layout));
  const WindowPoint strip = layout->Centre("Canvas/TwoCanvas/WheelStrip");
  const WindowPoint launch = layout->Centre("Canvas/TwoCanvas/pl/Launch");
  const WindowPoint pause = layout->Centre("Canvas/Pause");
  const WindowRect resume = layout->Rect("Canvas/PauseMenu/Resume");
  const WindowRect toolBar = layout->Rect("Canvas/TwoCanvas/clr");
  const WindowRect launchArea = layout->Rect("Canvas/TwoCanvas/pl/Launch");
  {
    std::ostringstream s;
    s << "frames 60\n"
      << ScriptDrag(kBody) << ScriptDrag({strip, {500, 500}, kWheelDrop}) << "click "
      << "Canvas/TwoCanvas/pl/Launch\nframes 60\nclick Canvas/Pause\nframes 10\n";
    std::optional<Layout> unused;
    ASSERT_NO_FATAL_FAILURE(Headless(s.str(), paused, unused));
  }

  ASSERT_NO_FATAL_FAILURE(StartWindow());
  // Play begins once the window shows the scene (a slow start shows black first).
  const Picture start = GrabWhen("start", [&](const Picture& p) {
    return ShareDiffering(p, first, kWholeWindow, kTolerance) < 0.05;
  });
  ASSERT_LT(ShareDiffering(start, first, kWholeWindow, kTolerance), 0.05)
      << "the window never showed the scene";

  // A drag over the scene draws a stroke along it.
  ASSERT_TRUE(game_.Drag(kBody));
  const Picture drawn = GrabWhen("drawn", [&](const Picture& p) {
    return ShareDiffering(start, p, kBodyBox, kTolerance) > 0.05;
  });
  EXPECT_GT(ShareDiffering(start, drawn, kBodyBox, kTolerance), 0.05) << "no stroke along the drag";
  EXPECT_LT(ShareDiffering(start, drawn, toolBar, kTolerance), 0.02)
      << "the tool bar changed while drawing";

  // A wheel dragged from the strip stays where it is let go.
  ASSERT_TRUE(game_.Drag({strip, {500, 500}, kWheelDrop}));
  const Picture wheeled = GrabWhen("wheeled", [&](const Picture& p) {
    return ShareDiffering(drawn, p, kWheelBox, kTolerance) > 0.3;
  });
  EXPECT_GT(ShareDiffering(drawn, wheeled, kWheelBox, kTolerance), 0.3)
      << "no wheel where it was dropped";

  // The launch puts the building tools away and the pedals out.
  ASSERT_TRUE(game_.Click(launch));
  const Picture running = GrabWhen("running", [&](const Picture& p) {
    return ShareDiffering(wheeled, p, launchArea, kTolerance) > 0.3;
  });
  EXPECT_GT(ShareDiffering(wheeled, running, toolBar, kTolerance), 0.3)
      << "the tool bar still shows after the launch";
  EXPECT_GT(ShareDiffering(wheeled, running, launchArea, kTolerance), 0.3)
      << "the launch button still shows after the launch";

  // The pause button opens the pause menu with its "RESUME".
  ASSERT_TRUE(game_.Click(pause));
  const Picture pausedWindow = GrabWhen("paused", [&](const Picture& p) {
    return ShareDiffering(paused, p, resume, kTolerance) < 0.1;
  });
  EXPECT_GT(ShareDiffering(running, pausedWindow, resume, kTolerance), 0.3)
      << "no pause menu after the pause button";
  EXPECT_LT(ShareDiffering(paused, pausedWindow, resume, kTolerance), 0.1)
      << "the pause menu's RESUME is not drawn as the headless render draws it";

  // Full screen and back: the game lives through both and still draws.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(game_.Key("F11"));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(game_.Running()) << "the game ended at F11";
    // Still drawing: the pause menu is there as before.
    const Picture after = GrabWhen("fullscreen" + std::to_string(i), [&](const Picture& p) {
      return ShareDiffering(pausedWindow, p, resume, kTolerance) < 0.1;
    });
    EXPECT_LT(ShareDiffering(pausedWindow, after, resume, kTolerance), 0.1)
        << "the pause menu went at F11";
  }

  // The window manager's close ends the game cleanly.
  const int status = game_.Close(20s);
  ASSERT_NE(status, -1) << "the game did not end when its window was closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "exit status " << status << " (see " << Out("window.log") << ")";
}

TEST_F(WindowedGameTest, TheTitleComesFirstAndLeadsToALevelWhoseBackKeyOpensThePauseMenu) {
  // What the title, the level and its pause menu look like headless.
  Picture title, mode, level, paused;
  std::optional<Layout> titleLayout, modeLayout, levelLayout, unused;
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\n", title, titleLayout, 0));
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\n", mode, modeLayout, 2));
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\n", level, levelLayout));
  ASSERT_NO_FATAL_FAILURE(Headless("frames 60\nkey escape\nframes 10\n", paused, unused));
  const WindowRect heading = titleLayout->Rect("Canvas/Title");
  const WindowRect resume = levelLayout->Rect("Canvas/PauseMenu/Resume");

  ASSERT_NO_FATAL_FAILURE(StartWindow(false));
  // The title, drawn as the headless render draws it (the intro beside it moves).
  const Picture start = GrabWhen("title", [&](const Picture& p) {
    return ShareDiffering(p, title, heading, kTolerance) < 0.1;
  });
  EXPECT_LT(ShareDiffering(start, title, heading, kTolerance), 0.1) << "no title at the start";

  // PLAY, then LEVELS, by the mouse.
  ASSERT_TRUE(game_.Click(titleLayout->Centre("Canvas/Play")));
  const Picture modes = GrabWhen("modes", [&](const Picture& p) {
    return ShareDiffering(p, mode, kWholeWindow, kTolerance) < 0.05;
  });
  EXPECT_LT(ShareDiffering(modes, mode, kWholeWindow, kTolerance), 0.05)
      << "PLAY did not lead to the mode selection";
  ASSERT_TRUE(game_.Click(modeLayout->Centre("Canvas/Levels")));
  const Picture levelWindow = GrabWhen("level", [&](const Picture& p) {
    return ShareDiffering(p, level, kWholeWindow, kTolerance) < 0.05;
  });
  EXPECT_LT(ShareDiffering(levelWindow, level, kWholeWindow, kTolerance), 0.05)
      << "LEVELS did not lead to the first level";

  // Escape, the back key, opens the pause menu there.
  ASSERT_TRUE(game_.Key("Escape"));
  const Picture pausedWindow = GrabWhen("paused", [&](const Picture& p) {
    return ShareDiffering(paused, p, resume, kTolerance) < 0.1;
  });
  EXPECT_LT(ShareDiffering(paused, pausedWindow, resume, kTolerance), 0.1)
      << "Escape did not open the pause menu";
  EXPECT_GT(ShareDiffering(levelWindow, pausedWindow, resume, kTolerance), 0.3);

  const int status = game_.Close(20s);
  ASSERT_NE(status, -1) << "the game did not end when its window was closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
}

}  // namespace
