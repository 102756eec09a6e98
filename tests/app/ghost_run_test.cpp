// The ghost of a designed level through the real binary: the first finish
// of level 1 is recorded; a later attempt shows a ghost whose root and
// wheels stand, step by step, at the very poses recorded for that step; a
// slower finish leaves the recording as it was and a better one replaces
// it; the "Ghost" button hides it for this run and the next; a look over
// the level while building brings none; and a
// recording cut short is ignored with a log line while the level plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/script_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolution = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions/01.txt";
constexpr const char* kLaunch = "click Canvas/TwoCanvas/pl/Launch";

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class GhostRun : public testing_support::ScriptRun {
 protected:
  GhostRun() : ScriptRun("kraylo-ghost-") {}

  fs::path File() const { return dir / "data" / "ghost1.txt"; }

  // Level 1 as its solution plays it: the car built, launched, the road
  // drawn, the drive to the finish.
  static std::string Solution() { return Read(kSolution); }
  // The same with the car kept from the last run: from the launch on,
  // waiting `wait` frames before the gas, with `during` some frames into
  // the drive.
  static std::string Again(int wait, const std::string& during = "",
                           const std::string& before = "") {
    const std::string s = Solution();
    std::string drive = s.substr(s.find(kLaunch));
    const std::size_t gas = drive.find("down Canvas/ps/Gas");
    drive.insert(gas, "frames " + std::to_string(wait) + "\n");
    // The frames the gas is held, split 60 and the rest around `during`.
    const std::size_t held = drive.find("frames ", drive.find("down Canvas/ps/Gas"));
    const std::size_t eol = drive.find('\n', held);
    const int frames = std::stoi(drive.substr(held + 7, eol - held - 7));
    drive.replace(held, eol - held,
                  "frames 60\n" + during + "frames " + std::to_string(std::max(frames - 60, 1)));
    return "frames 3\n" + before + drive;
  }
  bool PlayLevel(const std::string& script, const std::string& end = "") {
    return Play(script + "frames 30\ndump " + Out("end.json") + "\n" + end, 3, "--level 1");
  }
  std::string Log() const { return Read(dir / "log.txt"); }

  // The numbers of step `step` in the recording, as it holds them.
  std::vector<float> Step(int step) const {
    std::istringstream in(Read(File()));
    std::string line;
    while (std::getline(in, line) && !line.starts_with("steps ")) {
    }
    for (int i = 0; i <= step; ++i) std::getline(in, line);
    std::vector<float> numbers;
    const char* at = line.data();
    const char* end = line.data() + line.size();
    while (at < end) {
      float v = 0.0f;
      const auto [next, ec] = std::from_chars(at, end, v);
      if (ec != std::errc()) break;
      numbers.push_back(v);
      at = next + (next < end ? 1 : 0);
    }
    return numbers;
  }
};

TEST_F(GhostRun, TheBestFinishDrivesAgainAsItsRecordedPosesAndOnlyABetterOneReplacesIt) {
  ASSERT_TRUE(PlayLevel(Solution())) << Log();
  ASSERT_TRUE(fs::exists(File())) << Log();
  EXPECT_NE(Log().find("Ghost: level 1 keeps a run of 3 stars"), std::string::npos) << Log();
  const std::string recorded = Read(File());

  // A later attempt, slower off the line: the ghost drives the recorded run.
  const std::string shot = "dump " + Out("during.json") + "\n";
  ASSERT_TRUE(PlayLevel(Again(40, shot))) << Log();
  const nlohmann::json during = Dump("during.json");
  const nlohmann::json* driver = Object(during, "Ghost_driver");
  ASSERT_NE(driver, nullptr);
  ASSERT_TRUE(driver->contains("ghostStep")) << "no ghost drove";
  const int step = (*driver)["ghostStep"].get<int>();
  EXPECT_GT(step, 60) << "the ghost drives on from the launch";
  const std::vector<float> want = Step(step);
  const auto& poses = (*driver)["ghostPoses"];
  ASSERT_EQ(poses.size() * 4, want.size()) << "the root and each wheel";
  for (std::size_t b = 0; b < poses.size(); ++b)
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(poses[b][i].get<float>(), want[b * 4 + i]) << "body " << b << " number " << i;
  EXPECT_TRUE(Shown(during, "Ghost"));
  // It is drawn, never simulated: no body, no collider anywhere in it.
  for (const auto& o : during["objects"]) {
    const std::string path = o["path"];
    if (!path.starts_with("Ghost") || path == "Ghost_driver") continue;
    for (const auto& c : o["components"])
      EXPECT_EQ(c.get<std::string>().find("2D"), std::string::npos) << path << " has " << c;
  }
  // That attempt finished with three stars too, but later: nothing changes.
  EXPECT_TRUE(Shown(Dump("end.json"), "Canvas/FinishPanel")) << "the slower attempt finished";
  EXPECT_EQ(Dump("end.json")["store"]["level0stars"], 3);
  EXPECT_EQ(Read(File()), recorded) << "a slower finish replaced the ghost";

  // A ghost of fewer stars is beaten by the same run.
  std::string oneStar = recorded;
  oneStar.replace(oneStar.find("stars 3"), 7, "stars 1");
  std::ofstream(File(), std::ios::binary) << oneStar;
  ASSERT_TRUE(PlayLevel(Again(40))) << Log();
  EXPECT_NE(Log().find("Ghost: level 1 keeps a run of 3 stars"), std::string::npos) << Log();
  EXPECT_NE(Read(File()), oneStar);
  EXPECT_NE(Read(File()).find("stars 3\n"), std::string::npos);
}

TEST_F(GhostRun, TheGhostButtonHidesItForThisRunAndTheNext) {
  ASSERT_TRUE(PlayLevel(Solution())) << Log();
  const std::string look = "dump " + Out("during.json") + "\n";
  ASSERT_TRUE(PlayLevel(Again(0, look, "click Canvas/Ghost\nframes 2\n"))) << Log();
  nlohmann::json during = Dump("during.json");
  EXPECT_EQ(during["store"]["ghost_hidden"], 1);
  EXPECT_FALSE(Shown(during, "Ghost"));
  ASSERT_NE(Object(during, "Ghost"), nullptr) << "hidden, it still drives";

  ASSERT_TRUE(PlayLevel(Again(0, look))) << Log();
  EXPECT_FALSE(Shown(Dump("during.json"), "Ghost")) << "the choice is kept";
  ASSERT_TRUE(PlayLevel(Again(0, look, "click Canvas/Ghost\nframes 2\n"))) << Log();
  during = Dump("during.json");
  EXPECT_TRUE(Shown(during, "Ghost"));
  EXPECT_EQ(during["store"]["ghost_hidden"], 0);
}

// The look over the level counts as playing while it shows, but the world
// holds still and no car was launched: no attempt begins and no ghost drives.
TEST_F(GhostRun, ALookOverTheLevelWhileBuildingBringsNoGhost) {
  ASSERT_TRUE(PlayLevel(Solution())) << Log();
  const std::string look =
      "frames 3\nclick Canvas/TwoCanvas/clr/Look\nframes 60\ndump " + Out("look.json") + "\n";
  ASSERT_TRUE(Play(look, 3)) << Log();
  const nlohmann::json dump = Dump("look.json");
  ASSERT_NE(Object(dump, "Ghost_driver"), nullptr);
  EXPECT_EQ(Object(dump, "Ghost"), nullptr);
  EXPECT_FALSE(Object(dump, "Ghost_driver")->contains("ghostStep"));
}

TEST_F(GhostRun, ARecordingCutShortIsIgnoredWithALogLineAndTheLevelPlaysOn) {
  ASSERT_TRUE(PlayLevel(Solution())) << Log();
  const std::string recorded = Read(File());
  const std::string cut = recorded.substr(0, recorded.size() * 2 / 3);
  std::ofstream(File(), std::ios::binary) << cut;

  const std::string look = "dump " + Out("during.json") + "\n";
  ASSERT_TRUE(PlayLevel(Again(0, look))) << Log();
  EXPECT_NE(Log().find("Ghost: ghost1.txt is ignored (line "), std::string::npos) << Log();
  EXPECT_EQ(Object(Dump("during.json"), "Ghost"), nullptr);
  // The level plays to its finish; the cut bytes are kept aside, the car's
  // own files are left be and the finish records a whole ghost again.
  EXPECT_TRUE(Shown(Dump("end.json"), "Canvas/FinishPanel"));
  EXPECT_EQ(Read(dir / "data" / "ghost1.txt.damaged-1"), cut);
  EXPECT_EQ(Read(File()).substr(0, 30), recorded.substr(0, 30));
  EXPECT_TRUE(fs::exists(dir / "data" / "wheels.wh"));
}

}  // namespace
