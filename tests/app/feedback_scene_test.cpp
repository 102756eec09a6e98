// A level played as a player plays it is felt as well as seen: dust under
// the wheels as the car pulls away, and confetti at the finish.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

class FeedbackScene : public testing_support::ScriptRun {
 protected:
  FeedbackScene() : ScriptRun("kraylo-feedback-") {}

  static int Count(const nlohmann::json& dump, const std::string& path) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["path"] == path ? 1 : 0;
    return n;
  }
};

TEST_F(FeedbackScene, TheFirstLevelKicksUpDustAndThrowsConfettiAtTheFinish) {
  std::ifstream f(std::filesystem::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions/01.txt");
  std::stringstream solution;
  solution << f.rdbuf();
  std::string script = solution.str();
  // Cut where the gas goes down, to look on the way and again at the end.
  script.erase(script.find("down Canvas/ps/Gas"));
  script += "down Canvas/ps/Gas\nframes 60\ndump " + Out("driving.json") + "\n";
  script += "frames 200\ndump " + Out("finished.json") + "\n";
  ASSERT_TRUE(Play(script, 3)) << "the game did not run";

  const auto driving = Dump("driving.json");
  EXPECT_GT(Count(driving, "Dust"), 0) << "no dust under the wheels pulling away";
  EXPECT_EQ(Count(driving, "Confetti"), 0);

  const auto finished = Dump("finished.json");
  ASSERT_TRUE(finished["store"].contains("level0stars")) << "level 1 was not finished";
  EXPECT_EQ(Count(finished, "Confetti"), 5) << "one burst of each colour at the finish";
}

}  // namespace
