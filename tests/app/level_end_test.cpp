// The end of the designed levels through the real binary: the last level
// passed and Next pressed shows the end notice on the finish panel; Retry
// takes it away with the panel, and a press in the middle of the screen
// draws again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";
const fs::path kLevels = fs::path(KRAYLO_SOURCE_DIR) / "assets/levels";

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The number of the last level file that ships (07.json is level 7): the
// levels grow, and the end comes after whichever is last.
int LastLevel() {
  int last = 0;
  for (const auto& entry : fs::directory_iterator(kLevels))
    if (entry.path().extension() == ".json") last = std::max(last, std::stoi(entry.path().stem()));
  return last;
}

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d", n);
  return name;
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
  const int last = LastLevel();
  // The last level's solution builds its own car, as the level needs it.
  const std::string script =
      kCloseRating + Read(kSolutions / (Name(last) + ".txt")) + "frames 30\ndump " +
      Out("finished.json") + "\nclick Canvas/FinishPanel/Next\nframes 30\ndump " + Out("end.json") +
      "\nclick Canvas/FinishPanel/Retry\nframes 40\ndump " + Out("retry.json") +
      "\npress 600 330\nframes 1\nmove 640 340\nframes 1\nmove 680 "
      "350\nframes 1\nrelease\nframes 3\ndump " +
      Out("drawn.json") + "\n";
  ASSERT_TRUE(Play(script, 3, " --level " + std::to_string(last))) << Read(dir / "log.txt");
  const std::string notice = "Canvas/FinishPanel/TheEnd";

  const auto finished = Dump("finished.json");
  ASSERT_EQ(finished["store"]["level" + std::to_string(last - 1) + "stars"], 3)
      << "the last level, " << last << ", was not passed";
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
