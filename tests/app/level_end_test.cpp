// The end of the designed levels through the real binary: the last level
// passed and Next pressed shows the end notice on the finish panel; Retry
// takes it away with the panel, and a press in the middle of the screen
// draws again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The first level's car, as its solution builds it, up to the launch.
std::string FirstCar() {
  const std::string first = Read(kSolutions / "01.txt");
  return first.substr(0, first.find("click Canvas/TwoCanvas/pl/Launch"));
}

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

bool Active(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = Object(dump, path);
  return o && (*o)["active"] == true;
}

int CarStrokes(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& o : dump["objects"]) n += o["path"] == "Car/Trail" ? 1 : 0;
  return n;
}

class LevelEnd : public testing_support::ScriptRun {
 protected:
  LevelEnd() : ScriptRun("kraylo-level-end-") {}
};

TEST_F(LevelEnd, TheEndNoticeShowsOnThePanelOnceTheLastLevelIsPassedAndGoesWithRetry) {
  const std::string script =
      kCloseRating + FirstCar() + Read(kSolutions / "40.txt") + "frames 30\ndump " +
      Out("finished.json") + "\nclick Canvas/FinishPanel/Next\nframes 30\ndump " + Out("end.json") +
      "\nclick Canvas/FinishPanel/Retry\nframes 40\ndump " + Out("retry.json") +
      "\npress 600 330\nframes 1\nmove 640 340\nframes 1\nmove 680 "
      "350\nframes 1\nrelease\nframes 3\ndump " +
      Out("drawn.json") + "\n";
  ASSERT_TRUE(Play(script, 3, " --level 40")) << Read(dir / "log.txt");
  const std::string notice = "Canvas/FinishPanel/TheEnd";

  const auto finished = Dump("finished.json");
  ASSERT_EQ(finished["store"]["level39stars"], 3) << "the last level was not passed";
  EXPECT_FALSE(Active(finished, notice)) << "not before Next is pressed";

  const auto end = Dump("end.json");
  EXPECT_TRUE(Active(end, "Canvas/FinishPanel"));
  EXPECT_TRUE(Active(end, notice));

  const auto retry = Dump("retry.json");
  EXPECT_FALSE(Active(retry, "Canvas/FinishPanel"));
  EXPECT_FALSE(Active(retry, notice));
  // Nothing of the notice is left to swallow a press over the middle.
  EXPECT_EQ(CarStrokes(Dump("drawn.json")), CarStrokes(retry) + 1)
      << "a stroke drawn through the middle of the screen";
}

}  // namespace
