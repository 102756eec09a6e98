// Panning the view by hand in the designed levels, as a player does it: a
// drag on the pad moves the view and draws nothing; a mouse resting in a
// corner slides the look over the level along both edges; while the car is
// followed, neither moves the view.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

// At 1280 x 720 the pad spans (20, 193) to (140, 313) on the screen.
constexpr const char* kPad = "Canvas/Joystick";

class MapPanning : public testing_support::ScriptRun {
 protected:
  MapPanning() : ScriptRun("kraylo-panning-") {}

  static float At(const nlohmann::json& dump, const std::string& path, int axis) {
    const nlohmann::json* o = Object(dump, path);
    return o ? (*o)["position"][axis].get<float>() : 1e9f;
  }
  // A run of its own: a fresh data folder, so no car is kept from the last one.
  bool PlayAfresh(const std::string& script) {
    std::filesystem::remove_all(dir / "data");
    return Play(script, 3);
  }
  static int Strokes(const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == "trail";
    return n;
  }
  // The first level's car, built and launched, driving two seconds.
  static std::string LaunchedCar() {
    return "frames 3\n" + Stroke({{-6.5f, -0.6f}, {-5.5f, -0.6f}, {-4.5f, -0.6f}, {-3.5f, -0.6f}}) +
           Stroke({{-6.0f, 0.0f}, {-5.0f, 0.0f}, {-4.0f, 0.0f}, {-3.0f, 0.0f}}) +
           Drop(-6.3f, -1.2f) + Drop(-3.7f, -1.2f) +
           "click Canvas/TwoCanvas/pl/Launch\nframes 120\n";
  }
};

TEST_F(MapPanning, ADragOnThePadWhileBuildingPansAndDrawsNothing) {
  std::ostringstream s;
  s << "frames 3\ndown " << kPad << "\nframes 5\ndump " << Out("middle.json") << "\n"
    << "move 135 300\nframes 10\ndump " << Out("held.json") << "\n"
    << "release\nframes 5\ndump " << Out("let.json") << "\n";
  ASSERT_TRUE(Play(s.str(), 3));
  const auto middle = Dump("middle.json"), held = Dump("held.json"), let = Dump("let.json");
  // Pressed in its middle the pad points nowhere: the view stays.
  EXPECT_NEAR(At(middle, "Main Camera", 0), 0.0f, 1e-3f);
  EXPECT_NEAR(At(middle, "Main Camera", 1), 0.0f, 1e-3f);
  // Up and to the right, most of a unit a frame.
  EXPECT_GT(At(held, "Main Camera", 0), 5.0f);
  EXPECT_GT(At(held, "Main Camera", 1), 4.0f);
  EXPECT_GT(At(held, kPad + std::string("/Knob"), 0), At(held, kPad, 0) + 60.0f);
  // Let go, the view stays where it was taken and the knob goes home.
  EXPECT_FLOAT_EQ(At(let, "Main Camera", 0), At(held, "Main Camera", 0));
  EXPECT_FLOAT_EQ(At(let, kPad + std::string("/Knob"), 0), At(let, kPad, 0) + 60.0f);
  EXPECT_EQ(Strokes(let), 0) << "the drag on the pad drew a car stroke";
}

// While the launched car is followed the camera is the follow's and the
// pad is put away; in the look over the level it is back, pans, and a drag
// on it draws no road, though the road pen is out.
TEST_F(MapPanning, ThePadIsAwayWhileTheCarIsFollowedAndPansTheLookWithoutARoad) {
  std::ostringstream s;
  s << LaunchedCar() << "dump " << Out("running.json") << "\n"
    << "click Canvas/ps/Look\nframes 5\ndump " << Out("look.json") << "\n"
    << "down " << kPad << "\nframes 1\nmove 25 253\nframes 20\ndump " << Out("pushed.json")
    << "\nrelease\nframes 5\ndump " << Out("let.json") << "\n";
  ASSERT_TRUE(PlayAfresh(s.str()));
  const auto running = Dump("running.json"), look = Dump("look.json"), pushed = Dump("pushed.json"),
             let = Dump("let.json");
  ASSERT_TRUE(Shown(running, "Canvas/ps/Gas")) << "the car should be running";
  EXPECT_FALSE(Shown(running, kPad));
  EXPECT_TRUE(Shown(look, kPad));
  // Pushed left for twenty frames: most of a unit a frame.
  EXPECT_LT(At(pushed, "Main Camera", 0), At(look, "Main Camera", 0) - 15.0f);
  EXPECT_EQ(Strokes(let), Strokes(look)) << "the drag on the pad drew a road";
}

// A mouse resting in a corner slides the look over the level along both
// edges, towards the corner; the followed run it leaves alone.
TEST_F(MapPanning, AMouseRestingInACornerSlidesTheLookAlongBothEdges) {
  auto camera = [this](bool look, const std::string& rest, const std::string& name) {
    const std::string script = LaunchedCar() + (look ? "click Canvas/ps/Look\nframes 5\n" : "") +
                               "move " + rest + "\nframes 60\ndump " + Out(name) + "\n";
    EXPECT_TRUE(PlayAfresh(script));
    const auto d = Dump(name);
    return std::make_pair(At(d, "Main Camera", 0), At(d, "Main Camera", 1));
  };
  struct Case {
    const char* corner;
    float dx, dy;  // the way it slides: -1, 0 or 1
  };
  const auto middle = camera(true, "640 360", "middle.json");
  for (const Case& c : {Case{"1279 719", 1, 1}, Case{"0 0", -1, -1}, Case{"3 715", -1, 1}}) {
    SCOPED_TRACE(c.corner);
    const auto at = camera(true, c.corner, "corner.json");
    // Ten units a second for a second: most of ten units along each edge.
    EXPECT_GT((at.first - middle.first) * c.dx, 8.0f);
    EXPECT_GT((at.second - middle.second) * c.dy, 8.0f);
  }
  const auto runMiddle = camera(false, "640 360", "run-middle.json");
  const auto runCorner = camera(false, "1279 719", "run-corner.json");
  EXPECT_NEAR(runCorner.first, runMiddle.first, 1e-3f);
  EXPECT_NEAR(runCorner.second, runMiddle.second, 1e-3f);
}

}  // namespace
