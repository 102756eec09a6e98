// The menus as a player goes through them, through the real binary: from
// the title to the designed levels and back by the pause menu, on to the
// endless run, restarted from its pause menu and left by the house; and the
// title's exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

#ifndef KRAYLO_SOURCE_DIR
#error "the level solutions are read from the source tree"
#endif

namespace {

class MenusRun : public testing_support::ScriptRun {
 protected:
  MenusRun() : ScriptRun("kraylo-menus-") {}

  // A press, then long enough for the fade and the load.
  static std::string Go(const std::string& path) { return "click " + path + "\nframes 45\n"; }
  std::string DumpTo(const std::string& name) const { return "dump " + Out(name) + "\n"; }
  static int SceneOf(const nlohmann::json& dump) { return dump["scene"].get<int>(); }

  // Level 1's solution: its car, its launch, its road and the drive home.
  static std::string FirstLevelSolution() {
    std::ifstream in(std::filesystem::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions/01.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A car for the endless run: two strokes on two wheels, launched.
  static std::string EndlessCar(const std::string& launch) {
    return TwoStrokeCar() + launch + "frames 60\n";
  }

  // The whole game from its title: the first level finished, on to the
  // next and back to the menu by the pause menu, the first level again from the level picker,
  // then a run in the endless mode. `pause`, `exit` and `launch` are how the
  // player does those: a press on the control, or its key.
  void PlayTheWholeGame(const std::string& pause, const std::string& exit,
                        const std::string& launch) {
    const std::string grid = "Canvas/LevelPickerWindow/Levels/Viewport/Content/Grid/";
    const std::string script = "frames 30\n" + Go("Canvas/Play") + Go("Canvas/Levels") +
                               FirstLevelSolution() + DumpTo("finished.json") +
                               Go("Canvas/FinishPanel/Next") + pause + Go(exit) +
                               DumpTo("menu.json") + "click Canvas/LevelPicker\nframes 5\n" +
                               Go(grid + "Level1") + DumpTo("picked.json") + pause + Go(exit) +
                               Go("Canvas/Endless") + EndlessCar(launch) + DumpTo("endless.json");
    ASSERT_TRUE(Play(script, 0)) << [&] {
      std::ifstream log(dir / "log.txt");
      std::stringstream text;
      text << log.rdbuf();
      return text.str();
    }();

    const nlohmann::json finished = Dump("finished.json");
    EXPECT_EQ(SceneOf(finished), 3);
    EXPECT_EQ(finished["store"]["level0stars"], 3) << "level 1 finished with three stars";
    EXPECT_EQ(SceneOf(Dump("menu.json")), 2);
    const nlohmann::json picked = Dump("picked.json");
    EXPECT_EQ(SceneOf(picked), 3);
    const nlohmann::json* label = Object(picked, "Canvas/LevelNumber");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Lv. 1") << "the level picked";
    const nlohmann::json endless = Dump("endless.json");
    EXPECT_EQ(SceneOf(endless), 5);
    EXPECT_EQ(endless["store"]["playCount"], 2) << "the first level's launch and the run's";
    const nlohmann::json* launchButton = Object(endless, "Canvas/TwoCanvas/pl/Launch");
    ASSERT_TRUE(launchButton);
    EXPECT_FALSE(Shown(endless, "Canvas/TwoCanvas/pl/Launch")) << "the run is under way";
  }
};

TEST_F(MenusRun, TheWholeGameByPressesAlone) {
  PlayTheWholeGame("click Canvas/Pause\nframes 2\n", "Canvas/PauseMenu/Exit",
                   "click Canvas/TwoCanvas/pl/Launch\nframes 5\n");
}

TEST_F(MenusRun, TheWholeGameWithTheKeysWhereKeysAreOffered) {
  // Escape pauses and Space launches; the menus and the pause menu's EXIT
  // are pressed, as no key stands for them.
  PlayTheWholeGame("key escape\nframes 2\n", "Canvas/PauseMenu/Exit", "key space\nframes 5\n");
}

TEST_F(MenusRun, TitleToLevelsPauseExitThenEndlessRestartAndHome) {
  const std::string script =
      // The title comes in from black; a change fades to black first, and
      // the scene stays until the cover is up.
      "frames 30\n"
      "click Canvas/Play\nframes 10\n" +
      DumpTo("fading.json") + "frames 35\n" + DumpTo("modes.json") + Go("Canvas/Levels") +
      DumpTo("levels.json") + "click Canvas/Pause\nframes 2\n" + Go("Canvas/PauseMenu/Exit") +
      DumpTo("back.json") + Go("Canvas/Endless") + DumpTo("endless.json") +
      // Paused, the screen stays clear: the menu steps aside for the indicator.
      "click Canvas/Pause\nframes 2\nclick Canvas/PauseMenu/Restart\nframes 3\n" +
      DumpTo("restarting.json") + "frames 45\n" + DumpTo("restarted.json") +
      Go("Canvas/TwoCanvas/Home") + DumpTo("home.json");
  ASSERT_TRUE(Play(script, 0));

  const nlohmann::json fading = Dump("fading.json");
  EXPECT_EQ(SceneOf(fading), 0);
  EXPECT_EQ(fading["timeScale"], 1.0) << "nothing holds a menu still";
  const nlohmann::json* fader = Object(fading, "Fader");
  ASSERT_TRUE(fader);
  EXPECT_EQ((*fader)["fadeState"], 0) << "fading in";
  EXPECT_NEAR((*fader)["fadeBalance"].get<float>(), 0.5f, 0.1f);

  const nlohmann::json modes = Dump("modes.json");
  EXPECT_EQ(SceneOf(modes), 2);
  const nlohmann::json* title = Object(modes, "Canvas/Title");
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["text"], "SELECT   MODE");

  const nlohmann::json levels = Dump("levels.json");
  EXPECT_EQ(SceneOf(levels), 3);
  const nlohmann::json* label = Object(levels, "Canvas/LevelNumber");
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["text"], "Lv. 1") << "the stored level of a fresh player";

  EXPECT_EQ(SceneOf(Dump("back.json")), 2);
  EXPECT_EQ(SceneOf(Dump("endless.json")), 5);

  const nlohmann::json restarting = Dump("restarting.json");
  EXPECT_EQ(SceneOf(restarting), 5);
  EXPECT_TRUE(Shown(restarting, "Canvas/Loading"));
  EXPECT_FALSE(Shown(restarting, "Canvas/PauseMenu"));
  const nlohmann::json restarted = Dump("restarted.json");
  EXPECT_EQ(SceneOf(restarted), 5);
  EXPECT_FALSE(Shown(restarted, "Canvas/Loading")) << "a fresh scene";

  EXPECT_EQ(SceneOf(Dump("home.json")), 2);
}

TEST_F(MenusRun, CreatorsAndBackReturnToTheTitle) {
  ASSERT_TRUE(Play(
      Go("Canvas/Creators") + DumpTo("creators.json") + Go("Canvas/Back") + DumpTo("title.json"),
      0));
  const nlohmann::json creators = Dump("creators.json");
  EXPECT_EQ(SceneOf(creators), 1);
  EXPECT_TRUE(Shown(creators, "Canvas/Link"));
  EXPECT_EQ(SceneOf(Dump("title.json")), 0);
}

TEST_F(MenusRun, ExitOnTheTitleQuitsAtOnceWithExitZero) {
  ASSERT_TRUE(Play("frames 2\nclick Canvas/Exit\n", 0, "--frames 600 --dump " + Out("end.json")));
  const nlohmann::json end = Dump("end.json");
  EXPECT_EQ(SceneOf(end), 0);
  EXPECT_LT(end["frame"].get<int>(), 10) << "the run ended with the press, not at frame 600";
}

}  // namespace
