// The workshop as a player meets it: scripted pointer input through the real
// binary, read back from its dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

class WorkshopPlay : public testing_support::ScriptRun {
 protected:
  WorkshopPlay() : ScriptRun("kraylo-play-") {}
};

TEST_F(WorkshopPlay, ACarOfTwoStrokesAndTwoWheelsIsKeptAsTwoStrokeRecords) {
  ASSERT_TRUE(Play(TwoStrokeCar() + "click Canvas/TwoCanvas/pl/Launch\nframes 5\ndump " +
                   Out("d.json") + "\n"));
  const auto d = Dump("d.json");
  EXPECT_EQ(Workshop(d)["trail"], 2);
  EXPECT_EQ(Workshop(d)["wheels"], 2);
  EXPECT_EQ(Workshop(d)["play"], true);
  EXPECT_EQ(d["store"]["save_kol"], 2) << "every press on a control drew nothing to keep";
}

TEST_F(WorkshopPlay, RestartDuringARunFadesAndReloadsAboutSevenTenthsOfASecondLater) {
  // 60 frames a second: at 0.5 s after the press the run goes on behind the
  // fade; at 0.9 s the scene has been built again, back to building.
  ASSERT_TRUE(Play(
      TwoStrokeCar() + "click Canvas/TwoCanvas/pl/Launch\nframes 30\nclick Canvas/Restart\n" +
      "frames 28\ndump " + Out("during.json") + "\nframes 24\ndump " + Out("after.json") + "\n"));
  EXPECT_EQ(Workshop(Dump("during.json"))["play"], true) << "not reloaded at once";
  EXPECT_EQ(Workshop(Dump("after.json"))["play"], false) << "reloaded";
}

TEST_F(WorkshopPlay, AWheelLetGoOverTheStripIsRefusedButCountsForUndo) {
  // Out of the strip and back down onto its middle (640, 60 on this screen).
  ASSERT_TRUE(Play(std::string("frames 2\ndown ") + kStrip +
                   "\nframes 1\nmove 640 120\nframes 1\nmove 640 60\nframes 1\nrelease\nframes 2\n"
                   "dump " +
                   Out("d.json") + "\n"));
  const auto w = Workshop(Dump("d.json"));
  EXPECT_EQ(w["wheels"], 0);
  EXPECT_EQ(w["eventLogger"], nlohmann::json::array({"wheel"}));
}

// On the next level the car of the last one is loaded again; undo then takes
// it apart, a press a stroke or wheel, whatever was drawn or loaded before.
TEST_F(WorkshopPlay, UndoTakesTheCarLoadedOnTheNextLevelApartAPressAPart) {
  const auto solution = [](int n) {
    std::ifstream f(std::filesystem::path(KRAYLO_SOURCE_DIR) /
                    ("tests/app/level_solutions/0" + std::to_string(n) + ".txt"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  const std::string next = "click Canvas/FinishPanel/Next\nframes 5\n";
  // Levels 1 and 2 with the car built on the first, so level 3 loads it a second time.
  const std::string second = solution(2);
  std::string script = solution(1) + next +
                       second.substr(second.find("click Canvas/TwoCanvas/pl/Launch")) + next +
                       "dump " + Out("loaded.json") + "\n";
  for (int i = 0; i < 4; ++i) script += "key z\nframes 2\n";
  ASSERT_TRUE(Play(script + "dump " + Out("undone.json") + "\n", 3)) << "the game did not run";
  const auto loaded = Workshop(Dump("loaded.json"));
  EXPECT_EQ(loaded["trail"], 2);
  EXPECT_EQ(loaded["eventLogger"], nlohmann::json::array({"line", "line"}))
      << "the log holds the loaded car's strokes, nothing older";
  const auto undone = Dump("undone.json");
  EXPECT_EQ(Workshop(undone)["trail"], 0);
  EXPECT_EQ(Workshop(undone)["wheels"], 0) << "four presses took two strokes and two wheels";
  EXPECT_FALSE(Shown(undone, "Canvas/error")) << "and none of them found an empty workshop";
}

TEST_F(WorkshopPlay, TheZoomControlsAndTheMouseWheelZoomWhileBuilding) {
  ASSERT_TRUE(
      Play("frames 2\ndown Canvas/TwoCanvas/RepeatButton/ZoomOut\nframes 120\nup "
           "Canvas/TwoCanvas/RepeatButton/ZoomOut\nframes 1\ndump " +
           Out("held.json") + "\nscroll 1\nframes 1\ndump " + Out("wheel.json") + "\n"));
  const float held = Workshop(Dump("held.json"))["zoom"];
  EXPECT_GT(held, 6.0f) << "two seconds of zoom-out widen the view";
  const float wheel = Workshop(Dump("wheel.json"))["zoom"];
  EXPECT_NEAR(wheel, held - 0.5f, 0.1f) << "a wheel step up zooms in half a unit";
}

}  // namespace
