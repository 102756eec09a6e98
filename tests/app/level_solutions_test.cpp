// Every designed level that ships has a solution: a script of a player's
// pointer input that drives the car into the finish with three stars. The
// solutions are played in order through the real binary, as a player goes
// from level to level (the car of the first level is kept and loaded again).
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
const fs::path kLevels = fs::path(KRAYLO_SOURCE_DIR) / "assets/levels";

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class LevelSolutions : public testing_support::ScriptRun {
 protected:
  LevelSolutions() : ScriptRun("kraylo-levels-") {}
};

TEST_F(LevelSolutions, EveryLevelThatShipsIsSolvedWithThreeStars) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(kLevels))
    levels += entry.path().extension() == ".json";
  ASSERT_GT(levels, 0);

  std::string script;
  for (int n = 1; n <= levels; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", n);
    const fs::path solution = kSolutions / (std::string(name) + ".txt");
    ASSERT_TRUE(fs::exists(solution)) << "level " << name << " ships without a solution";
    script += Read(solution);
    script += "dump " + Out(std::string(name) + ".json") + "\n";
    if (n < levels) script += "click Canvas/FinishPanel/Next\nframes 5\n";
  }
  ASSERT_TRUE(Play(script, 3)) << Read(dir / "log.txt");

  for (int n = 1; n <= levels; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", n);
    const auto dump = Dump(std::string(name) + ".json");
    const std::string key = "level" + std::to_string(n - 1) + "stars";
    ASSERT_TRUE(dump["store"].contains(key)) << "level " << name << " was not finished";
    EXPECT_EQ(dump["store"][key], 3) << "level " << name;
    // The finish panel shows its three stars grown in, on every level, not
    // only on the first (each next level hides them shrunk to nothing).
    int grown = 0;
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      if (path.rfind("Canvas/FinishPanel/Star", 0) == 0 && o["active"] == true &&
          o["scale"][0].get<double>() > 0.1)
        ++grown;
    }
    EXPECT_EQ(grown, 3) << "level " << name;
  }
}

}  // namespace
