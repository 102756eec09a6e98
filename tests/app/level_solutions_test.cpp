// Every designed level that ships has a solution: a script of a player's
// pointer input that builds a car, launches it and draws the roads that take
// it into the finish with three stars. Each solution is played through the
// real binary on its level started alone, as a player who picks the level
// meets it, and every road it draws begins where the player can see it. The
// solutions are also played one after the other, as a player goes from level
// to level with the car of the first one kept and loaded again. (There the
// launch keeps the building zoom, as the camera still follows the car, so
// the roads are checked for the view only on the levels started alone.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/script_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";
const fs::path kLevels = fs::path(KRAYLO_SOURCE_DIR) / "assets/levels";

// The line that launches the car: what comes before it builds the car.
constexpr const char* kLaunch = "click Canvas/TwoCanvas/pl/Launch";

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d", n);
  return name;
}

// The numbers of the level files that ship (07.json is level 7), in order.
std::vector<int> LevelNumbers() {
  std::vector<int> numbers;
  for (const auto& entry : fs::directory_iterator(kLevels))
    if (entry.path().extension() == ".json") numbers.push_back(std::stoi(entry.path().stem()));
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string StarsKey(int n) {
  return "level" + std::to_string(n - 1) + "stars";
}

// The finish panel shows its three stars grown in (each next level and each
// retry hides them shrunk to nothing).
int GrownStars(const nlohmann::json& dump) {
  int grown = 0;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind("Canvas/FinishPanel/Star", 0) == 0 && o["active"] == true &&
        o["scale"][0].get<double>() > 0.1)
      ++grown;
  }
  return grown;
}

// The lines of a car's building that make it: its strokes and wheel drops,
// without comments and waits.
std::string CarLines(const std::string& building) {
  std::istringstream in(building);
  std::string lines, line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#' && line.rfind("frames ", 0) != 0) lines += line + "\n";
  return lines;
}

class LevelSolutions : public testing_support::ScriptRun {
 protected:
  LevelSolutions() : ScriptRun("kraylo-levels-") {}

  struct Press {
    std::string line;
    std::string dump;
  };

  // The solution with a dump written just before each press in the world,
  // so the view the press went through can be read back.
  std::string Watched(const std::string& script, const std::string& tag) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line)) {
      if (line.rfind("wpress ", 0) == 0) {
        presses_.push_back({line, tag + "-press" + std::to_string(presses_.size()) + ".json"});
        out += "dump " + Out(presses_.back().dump) + "\n";
      }
      out += line + "\n";
    }
    return out;
  }

  // Every press began inside the main camera's view of the world.
  void ExpectEveryPressOnScreen() {
    for (const Press& p : presses_) {
      float x = 0.0f, y = 0.0f;
      ASSERT_EQ(std::sscanf(p.line.c_str(), "wpress %f %f", &x, &y), 2) << p.line;
      const auto dump = Dump(p.dump);
      bool found = false;
      for (const auto& o : dump["objects"]) {
        if (o["path"] != "Main Camera") continue;
        found = true;
        const double halfHeight = o["camera"]["orthographicSize"];
        const double halfWidth = halfHeight * 1280.0 / 720.0;
        const double cx = o["position"][0], cy = o["position"][1];
        EXPECT_LE(std::abs(x - cx), halfWidth)
            << p.line << " at frame " << dump["frame"] << ": the view spans x " << cx - halfWidth
            << ".." << cx + halfWidth;
        EXPECT_LE(std::abs(y - cy), halfHeight)
            << p.line << " at frame " << dump["frame"] << ": the view spans y " << cy - halfHeight
            << ".." << cy + halfHeight;
      }
      EXPECT_TRUE(found) << "no main camera in " << p.dump;
    }
  }

  std::vector<Press> presses_;
};

class LevelAlone : public LevelSolutions, public ::testing::WithParamInterface<int> {};

TEST_P(LevelAlone, FinishesWithThreeStarsAndEveryRoadBeginsOnScreen) {
  const int n = GetParam();
  const fs::path solution = kSolutions / (Name(n) + ".txt");
  ASSERT_TRUE(fs::exists(solution)) << "level " << Name(n) << " ships without a solution";
  // Time for the finish panel's stars to grow in.
  const std::string script = (n >= 10 ? kCloseRating : "") + Watched(Read(solution), "alone") +
                             "frames 30\ndump " + Out("end.json") + "\n";
  ASSERT_TRUE(Play(script, 3, "--level " + std::to_string(n))) << Read(dir / "log.txt");

  const auto dump = Dump("end.json");
  ASSERT_TRUE(dump["store"].contains(StarsKey(n))) << "level " << Name(n) << " was not finished";
  EXPECT_EQ(dump["store"][StarsKey(n)], 3);
  EXPECT_EQ(GrownStars(dump), 3);
  ExpectEveryPressOnScreen();
}

// The world a level file names; the first level's world is the one a new
// player learns on.
std::string WorldOf(int n) {
  const auto level = nlohmann::json::parse(Read(kLevels / (Name(n) + ".json")));
  return level.value("world", std::string());
}

// The solution with every road drawn after the launch as an unsteady hand
// draws it: the road wanders off the scripted line by up to `reach` world
// units either way, in x and y. The wander is seeded, so a failure repeats,
// and it drifts smoothly, a fresh offset every `pace` points with the points
// between eased from one to the next: a hand wobbles, it does not shake at
// every point. The car built before the launch is left as it is.
std::string Jittered(const std::string& script, unsigned seed, float reach) {
  constexpr int pace = 5;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> offset(-reach, reach);
  std::istringstream in(script);
  std::string out, line;
  bool launched = false;
  int along = 0;
  float fromX = 0, fromY = 0, toX = 0, toY = 0;
  while (std::getline(in, line)) {
    if (line.rfind(kLaunch, 0) == 0) launched = true;
    const bool press = line.rfind("wpress ", 0) == 0;
    if (launched && (press || line.rfind("wmove ", 0) == 0)) {
      float x = 0, y = 0;
      const char* format = press ? "wpress %f %f" : "wmove %f %f";
      if (std::sscanf(line.c_str(), format, &x, &y) == 2) {
        if (press) {
          along = 0;
          toX = offset(random);
          toY = offset(random);
        }
        if (along % pace == 0) {
          fromX = toX;
          fromY = toY;
          toX = offset(random);
          toY = offset(random);
        }
        const float t = static_cast<float>(along % pace) / pace;
        char moved[64];
        std::snprintf(moved, sizeof moved, "%s %.3f %.3f", press ? "wpress" : "wmove",
                      x + fromX + (toX - fromX) * t, y + fromY + (toY - fromY) * t);
        line = moved;
        ++along;
      }
    }
    out += line + "\n";
  }
  return out;
}

// A road drawn by hand never follows the scripted line exactly: every level
// still gives two stars to a wandering road, and the first world, where a
// player learns, still gives three.
TEST_P(LevelAlone, AWanderingRoadStillEarnsItsStars) {
  const int n = GetParam();
  const fs::path solution = kSolutions / (Name(n) + ".txt");
  ASSERT_TRUE(fs::exists(solution)) << "level " << Name(n) << " ships without a solution";
  const std::string script = (n >= 10 ? kCloseRating : "") +
                             Jittered(Read(solution), 1000u + static_cast<unsigned>(n), 0.3f) +
                             "frames 30\ndump " + Out("end.json") + "\n";
  ASSERT_TRUE(Play(script, 3, "--level " + std::to_string(n))) << Read(dir / "log.txt");

  const auto dump = Dump("end.json");
  ASSERT_TRUE(dump["store"].contains(StarsKey(n)))
      << "level " << Name(n) << " was not finished with a wandering road";
  const int wanted = WorldOf(n) == WorldOf(1) ? 3 : 2;
  EXPECT_GE(dump["store"][StarsKey(n)].get<int>(), wanted) << "level " << Name(n);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelAlone, ::testing::ValuesIn(LevelNumbers()),
                         [](const auto& info) { return "Level" + Name(info.param); });

TEST_F(LevelSolutions, OneAfterTheOtherWithTheFirstCarEveryLevelGetsThreeStars) {
  const std::vector<int> levels = LevelNumbers();
  ASSERT_FALSE(levels.empty());

  // The car of the level before is loaded again on the next one, and a level
  // solved with that car drives it as it is. A level that asks for a car of
  // its own (big wheels, a long body) is where a player starts afresh: the
  // run goes on from there in a new game begun on that level, as a player
  // who picks it meets it. (The wheels a player swelled stay swollen for
  // the next drop, so a car cannot be built anew the same way mid-run.)
  struct Run {
    int first;
    std::string script;
  };
  std::vector<Run> runs;
  std::string held;  // the lines that built the car the player has
  for (int n : levels) {
    std::string solution = Read(kSolutions / (Name(n) + ".txt"));
    const std::string car = solution.substr(0, solution.find(kLaunch));
    if (!runs.empty() && CarLines(car) == CarLines(held)) {
      solution.erase(0, car.size());
      runs.back().script += "click Canvas/FinishPanel/Next\nframes 5\n";
    } else {
      runs.push_back({n, n >= 10 ? kCloseRating : ""});
      held = car;
    }
    runs.back().script += solution + "frames 30\ndump " + Out(Name(n) + ".json") + "\n";
  }
  for (const Run& run : runs) {
    fs::remove_all(dir / "data");
    ASSERT_TRUE(Play(run.script, 3, "--level " + std::to_string(run.first)))
        << "the run from level " << Name(run.first) << ": " << Read(dir / "log.txt");
  }

  for (int n : levels) {
    const auto dump = Dump(Name(n) + ".json");
    ASSERT_TRUE(dump["store"].contains(StarsKey(n))) << "level " << Name(n) << " was not finished";
    EXPECT_EQ(dump["store"][StarsKey(n)], 3) << "level " << Name(n);
    EXPECT_EQ(GrownStars(dump), 3) << "level " << Name(n);
  }
}

}  // namespace
