// A road held while the car falls into a restart zone: the attempt starts
// again under the finger, and the drag that goes on draws nothing, neither a
// road nor a stroke of the car.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

class HeldPress : public testing_support::ScriptRun {
 protected:
  HeldPress() : ScriptRun("kraylo-held-") {}
};

TEST_F(HeldPress, ADragHeldAcrossAReloadDrawsNothingUntilLetGo) {
  std::ostringstream s;
  s << "frames 3\n"
    << Stroke({{-6.5f, -0.6f}, {-5.5f, -0.6f}, {-4.5f, -0.6f}, {-3.5f, -0.6f}})
    << Stroke({{-6.0f, 0.0f}, {-5.0f, 0.0f}, {-4.0f, 0.0f}, {-3.0f, 0.0f}}) << Drop(-6.3f, -1.2f)
    << Drop(-3.7f, -1.2f) << "click Canvas/TwoCanvas/pl/Launch\nframes 2\n";
  // Level 7: with no road over it the car rolls off the edge into the pond.
  s << "wpress -6 3\n";
  for (int i = 1; i <= 40; ++i) s << "wmove -6 " << 3.0f + 0.01f * i << "\nframes 15\n";
  s << "dump " << Out("reloaded.json") << "\n";
  for (int i = 1; i <= 60; ++i) s << "wmove " << -6.0f + 0.05f * i << " 2\nframes 1\n";
  s << "release\nframes 2\ndump " << Out("d.json") << "\n";
  ASSERT_TRUE(Play(s.str(), 3, "--level 7"));

  auto strokes = [](const nlohmann::json& dump) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["tag"] == "trail";
    return n;
  };
  const auto reloaded = Dump("reloaded.json");
  for (const auto& o : reloaded["objects"]) {
    if (o.contains("workshop")) {
      ASSERT_EQ(o["workshop"]["play"], false) << "no reload came";
    }
  }
  EXPECT_EQ(strokes(reloaded), 2);
  EXPECT_EQ(strokes(Dump("d.json")), 2) << "the drag held across the reload drew";
}

}  // namespace
