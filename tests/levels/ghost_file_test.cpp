// A level's recorded best run: written and read back it is the same run to
// the last bit, a recording that is cut short or damaged anywhere is
// refused with a log line and moved aside (nothing else in the data folder
// is touched), and a run is better by its stars first, then by its steps.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/exact.h"
#include "common/world.h"
#include "content/pictures.h"
#include "levels/ghost.h"
#include "platform/core/debug.h"
#include "platform/storage/data_folder.h"

namespace {

using testing_support::ReadText;

namespace fs = std::filesystem;
using game::CarDesign;
using game::GhostPose;
using game::GhostRun;
using platform::DataFolder;

const fs::path kOldCar = fs::path(KRAYLO_SOURCE_DIR) / "tests/garage/old_car";

using testing_support::Same;

// The old truck (strokes and two wheels) driving `steps` steps, with poses
// whose numbers need every digit of a float to come back.
GhostRun Truck(int stars, int steps) {
  GhostRun run;
  run.level = 6;
  run.stars = stars;
  EXPECT_EQ(run.design.ReadStrokeFile(ReadText(kOldCar / "1_truck_car.wh"), "car"),
            CarDesign::Read::Whole);
  EXPECT_EQ(run.design.ReadWheelFile(ReadText(kOldCar / "1_truck_wheels.wh"), "wheels",
                                     game::Pictures::kWheelDesigns),
            CarDesign::Read::Whole);
  for (int s = 0; s < steps; ++s)
    for (int b = 0; b < run.Bodies(); ++b) {
      const float t = static_cast<float>(s) / 7.0f + static_cast<float>(b) / 3.0f;
      run.poses.push_back({t * 1.1f, -t / 13.0f, std::sin(t) * 0.7f, -0.0f});
    }
  return run;
}

class GhostFileTest : public testing_support::World {};

TEST_F(GhostFileTest, ARecordingReadsBackAsTheSameRunToTheBit) {
  const GhostRun run = Truck(2, 40);
  ASSERT_EQ(run.Bodies(), 3);
  ASSERT_TRUE(GhostRun::Write(run));
  EXPECT_TRUE(DataFolder::Exists("ghost7.txt"));
  const std::optional<GhostRun> back = GhostRun::Load(6, game::Pictures::kWheelDesigns);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 6);
  EXPECT_EQ(back->stars, 2);
  EXPECT_EQ(back->Steps(), 40);
  EXPECT_EQ(back->design.StrokeLines(), run.design.StrokeLines());
  EXPECT_EQ(back->design.WheelLines(), run.design.WheelLines());
  ASSERT_EQ(back->poses.size(), run.poses.size());
  for (std::size_t i = 0; i < run.poses.size(); ++i) {
    const GhostPose &a = run.poses[i], &b = back->poses[i];
    EXPECT_TRUE(Same(a.x, b.x) && Same(a.y, b.y) && Same(a.qz, b.qz) && Same(a.qw, b.qw))
        << "pose " << i;
  }
  EXPECT_EQ(back->At(39, 2), run.At(39, 2));
}

TEST_F(GhostFileTest, ADamagedOrCutRecordingIsIgnoredAndMovedAside) {
  const std::string whole = Truck(3, 12).Bytes();
  const std::size_t steps = whole.find("\nsteps ");
  ASSERT_NE(steps, std::string::npos);
  const std::size_t end = whole.rfind("\nend\n");
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string noEnd = whole.substr(0, whole.size() - 4);
  const std::string lastNumberGone = whole.substr(0, whole.rfind(' ', end)) + "\nend\n";
  std::string moreSteps = whole;
  moreSteps.replace(steps, 9, "\nsteps 13");
  std::string badNumber = whole;
  badNumber[whole.find(' ', steps + 10) + 1] = 'x';
  std::string farAway = whole;
  farAway.insert(steps + 10, "99999");
  std::string otherLevel = whole;
  otherLevel.replace(otherLevel.find("level 6"), 7, "level 2");
  const std::vector<Case> cases = {
      {"cut in its car", whole.substr(0, whole.size() / 3)},
      {"cut in its steps", whole.substr(0, steps + (whole.size() - steps) / 2)},
      {"cut before its end", noEnd},
      {"without its last line break", whole.substr(0, whole.size() - 1)},
      {"a step a number short", lastNumberGone},
      {"more steps counted than held", moreSteps},
      {"a step that is not a number", badNumber},
      {"a pose out of the world", farAway},
      {"another level's run", otherLevel},
      {"not a recording", "kraylo ghost 2\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Debug::Clear();
    for (const std::string& name : DataFolder::List()) DataFolder::Delete(name);
    ASSERT_TRUE(DataFolder::WriteFile("ghost7.txt", c.bytes));
    ASSERT_TRUE(DataFolder::WriteFile("ghost8.txt", whole));
    EXPECT_FALSE(GhostRun::Load(6, game::Pictures::kWheelDesigns));
    EXPECT_TRUE(testing_support::LogContains("Ghost: ghost7.txt is ignored"));
    // The bytes are kept aside, and the other level's recording is left be.
    EXPECT_FALSE(DataFolder::Exists("ghost7.txt"));
    EXPECT_EQ(DataFolder::ReadFile("ghost7.txt.damaged-1"), c.bytes);
    EXPECT_EQ(DataFolder::ReadFile("ghost8.txt"), whole);
  }
  // The whole one reads, so each refusal above came from its damage.
  ASSERT_TRUE(DataFolder::WriteFile("ghost7.txt", whole));
  EXPECT_TRUE(GhostRun::Load(6, game::Pictures::kWheelDesigns));
}

TEST_F(GhostFileTest, ALevelWithoutARecordingHasNoGhostAndSaysNothing) {
  platform::Debug::Clear();
  EXPECT_FALSE(GhostRun::Load(0, game::Pictures::kWheelDesigns));
  EXPECT_FALSE(testing_support::LogContains("Ghost"));
}

TEST(GhostRunTest, MoreStarsWinThenFewerSteps) {
  struct Case {
    int stars, steps, thanStars, thanSteps;
    bool better;
  };
  for (const Case& c :
       {Case{3, 500, 2, 100, true}, Case{1, 100, 2, 500, false}, Case{2, 99, 2, 100, true},
        Case{2, 100, 2, 100, false}, Case{2, 101, 2, 100, false}}) {
    GhostRun run, than;
    run.stars = c.stars;
    run.poses.resize(static_cast<std::size_t>(c.steps));
    than.stars = c.thanStars;
    than.poses.resize(static_cast<std::size_t>(c.thanSteps));
    EXPECT_EQ(GhostRun::Better(run, than), c.better)
        << c.stars << " stars in " << c.steps << " against " << c.thanStars << " in "
        << c.thanSteps;
  }
}

}  // namespace
