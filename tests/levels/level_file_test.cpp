// Level files: a whole level reads back field by field; a damaged one is
// refused with the field at fault, and a folder of levels is keyed by the
// files' numbers, leaving out by name what cannot be a level.
#include "levels/level_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/world.h"

namespace {

using game::LevelFile;
using platform::Vector2;

constexpr const char* kWhole = R"({
  "version": 1,
  "name": "the first gap",
  "ink": 12,
  "start": [-6, 1],
  "finish": {"at": [8, 0.5], "size": [1, 3]},
  "ground": [
    {"kind": "edge", "points": [[-10, 0], [-2, 0]], "look": "grass"},
    {"kind": "polygon", "points": [[2, -1], [10, -1], [10, 0], [2, 0]]}
  ],
  "restart": [{"at": [0, -8], "size": [40, 2]}],
  "coins": [[0, 2], [1, 2.5]],
  "hazards": [{"kind": "bomb", "at": [4, 0.5]}, {"kind": "saw", "at": [6, 2]}],
  "movers": [{"shape": {"kind": "polygon", "points": [[0, 3], [1, 3], [1, 4]]},
              "travel": [0, -2], "period": 3}],
  "hint": [[-2, 0], [0, 0.5], [2, 0]]
})";

TEST(LevelFileTest, AWholeLevelReadsBackFieldByField) {
  std::string why;
  const auto level = LevelFile::Parse(kWhole, &why);
  ASSERT_TRUE(level) << why;
  EXPECT_EQ(level->name, "the first gap");
  EXPECT_EQ(level->ink, 12);
  EXPECT_EQ(level->start, Vector2(-6, 1));
  EXPECT_EQ(level->finish.at, Vector2(8, 0.5f));
  EXPECT_EQ(level->finish.size, Vector2(1, 3));
  ASSERT_EQ(level->ground.size(), 2u);
  EXPECT_EQ(level->ground[0].kind, LevelFile::Shape::Kind::kEdge);
  EXPECT_EQ(level->ground[0].look, "grass");
  EXPECT_EQ(level->ground[1].kind, LevelFile::Shape::Kind::kPolygon);
  EXPECT_EQ(level->ground[1].points.size(), 4u);
  EXPECT_EQ(level->restart.size(), 1u);
  EXPECT_EQ(level->coins.size(), 2u);
  ASSERT_EQ(level->hazards.size(), 2u);
  EXPECT_EQ(level->hazards[1].kind, LevelFile::Hazard::Kind::kSaw);
  ASSERT_EQ(level->movers.size(), 1u);
  EXPECT_EQ(level->movers[0].travel, Vector2(0, -2));
  EXPECT_FLOAT_EQ(level->movers[0].period, 3.0f);
  ASSERT_EQ(level->hint.size(), 1u) << "one road";
  EXPECT_EQ(level->hint[0].size(), 3u);
}

TEST(LevelFileTest, TheOptionalListsMayBeLeftOut) {
  const auto level = LevelFile::Parse(
      R"({"version": 1, "ink": 5, "start": [0, 1], "finish": {"at": [5, 0], "size": [1, 1]},
          "ground": [{"kind": "edge", "points": [[-5, 0], [5, 0]]}]})");
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->coins.empty());
  EXPECT_TRUE(level->hint.empty());
}

// Each damaged file is refused, and the reason starts with the field at fault.
TEST(LevelFileTest, ADamagedLevelNamesTheFieldAtFault) {
  struct Case {
    std::string from, to, field;
  };
  const Case cases[] = {
      {"\"version\": 1", "\"version\": 2", "version"},
      {"\"ink\": 12", "\"ink\": 0", "ink"},
      {"\"ink\": 12", "\"ink\": 1.5", "ink"},
      {"\"start\": [-6, 1]", "\"start\": [-6]", "start"},
      {"\"start\": [-6, 1]", "\"start\": [-6, \"up\"]", "start[1]"},
      {"\"start\": [-6, 1]", "\"start\": [-6, 1e30]", "start[1]"},
      {"\"size\": [1, 3]", "\"size\": [0, 3]", "finish.size"},
      {"\"kind\": \"edge\"", "\"kind\": \"wall\"", "ground[0].kind"},
      {"[[-10, 0], [-2, 0]]", "[[-10, 0]]", "ground[0].points"},
      {"[[2, -1], [10, -1], [10, 0], [2, 0]]", "[[2, -1], [4, -1], [6, -1]]", "ground[1].points"},
      {"\"look\": \"grass\"", "\"look\": 3", "ground[0].look"},
      {"\"look\": \"grass\"", "\"look\": \"lava\"", "ground[0].look"},
      {"\"look\": \"grass\"", "\"look\": \"\"", "ground[0].look"},
      {"\"look\": \"grass\"", "\"look\": \"Grass\"", "ground[0].look"},
      {"\"ink\": 12", "\"ink\": 12, \"world\": \"moon\"", "world"},
      {"\"ink\": 12", "\"ink\": 12, \"world\": \"MEADOW\"", "world"},
      {"\"ink\": 12", "\"ink\": 12, \"world\": 2", "world"},
      {"\"points\": [[0, 3], [1, 3], [1, 4]]",
       "\"points\": [[0, 3], [1, 3], [1, 4]], \"look\": \"mud\"", "movers[0].shape.look"},
      {"[[0, 2], [1, 2.5]]", "[[0, 2], [1]]", "coins[1]"},
      {"\"kind\": \"saw\"", "\"kind\": \"laser\"", "hazards[1].kind"},
      {"\"period\": 3", "\"period\": -1", "movers[0].period"},
      {"\"hint\": [[-2, 0], [0, 0.5], [2, 0]]", "\"hint\": [[-2, 0]]", "hint"},
      {"\"finish\": {\"at\": [8, 0.5], \"size\": [1, 3]},", "", "finish"},
  };
  for (const Case& c : cases) {
    std::string text = kWhole;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::string why;
    EXPECT_FALSE(LevelFile::Parse(text, &why)) << c.field;
    EXPECT_EQ(why.rfind(c.field + ":", 0), 0u) << c.field << " <- " << why;
  }
  std::string why;
  EXPECT_FALSE(LevelFile::Parse("{\"version\": 1,", &why));
  EXPECT_EQ(why, "(file): not JSON");
  EXPECT_FALSE(LevelFile::Parse("[1, 2]", &why));
}

// The world a level names, and the looks of its ground: every world and
// every look of the worlds is read; a file naming no world is the first's.
TEST(LevelFileTest, AWorldAndItsLooksAreRead) {
  struct Case {
    std::string world, look;
  };
  const Case cases[] = {
      {"", "grass"},      {"", "water"},           {"meadow", "dirt"},  {"meadow", "wood"},
      {"desert", "sand"}, {"desert", "sandstone"}, {"desert", "rock"},  {"snow", "snow"},
      {"snow", "ice"},    {"cave", "stone"},       {"cave", "crystal"}, {"cave", "water"},
  };
  for (const Case& c : cases) {
    std::string text = kWhole;
    text.replace(text.find("\"look\": \"grass\""), 15, "\"look\": \"" + c.look + "\"");
    if (!c.world.empty())
      text.replace(text.find("\"ink\""), 5, "\"world\": \"" + c.world + "\", \"ink\"");
    std::string why;
    const auto level = LevelFile::Parse(text, &why);
    ASSERT_TRUE(level) << c.world << "/" << c.look << ": " << why;
    EXPECT_EQ(level->world, c.world.empty() ? "meadow" : c.world);
    EXPECT_EQ(level->ground[0].look, c.look);
    EXPECT_EQ(level->ground[1].look, "") << "a shape without a look keeps the plain one";
  }
  // Before the worlds, water was drawn as ice: a file that names no world keeps meaning water.
  std::string old = kWhole;
  old.replace(old.find("\"look\": \"grass\""), 15, "\"look\": \"ice\"");
  const auto level = LevelFile::Parse(old);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->ground[0].look, "water");
}

// The hint: one road as a plain list of points, or several as a list of
// roads; a malformed one names the road and the point at fault.
TEST(LevelFileTest, AHintIsOneRoadOrAListOfRoads) {
  auto withHint = [](const std::string& hint) {
    std::string text = kWhole;
    const std::string from = "[[-2, 0], [0, 0.5], [2, 0]]";
    return text.replace(text.find("\"hint\": " + from) + 8, from.size(), hint);
  };
  using Roads = std::vector<std::vector<Vector2>>;
  const struct {
    std::string hint;
    Roads roads;
  } read[] = {
      {"[[-2, 0], [2, 0]]", {{{-2, 0}, {2, 0}}}},
      {"[[[-2, 0], [2, 0]]]", {{{-2, 0}, {2, 0}}}},
      {"[[[-2, 0], [0, 0.5], [2, 0]], [[5, 1], [4, 0]]]",
       {{{-2, 0}, {0, 0.5f}, {2, 0}}, {{5, 1}, {4, 0}}}},
      {"[]", {}},
  };
  for (const auto& c : read) {
    std::string why;
    const auto level = LevelFile::Parse(withHint(c.hint), &why);
    ASSERT_TRUE(level) << c.hint << ": " << why;
    EXPECT_EQ(level->hint, c.roads) << c.hint;
  }

  const struct {
    std::string hint, field;
  } refused[] = {
      {"[[-2, 0]]", "hint"},
      {"{\"roads\": 2}", "hint"},
      {"[[]]", "hint[0]"},
      {"[[[-2, 0], [2, 0]], [[5, 1]]]", "hint[1]"},
      {"[[[-2, 0], [2, 0]], [5, 1]]", "hint[1]"},
      {"[[[-2, 0], [2, 0]], []]", "hint[1]"},
      {"[[[-2, 0], [2, 0]], [[5, 1], [4, \"down\"]]]", "hint[1][1][1]"},
      {"[[[-2, 0], [2, 0]], [[5, 1], [4]]]", "hint[1][1]"},
      {"[[-2, 0], [[5, 1], [4, 0]]]", "hint[1][0]"},
  };
  for (const auto& c : refused) {
    std::string why;
    EXPECT_FALSE(LevelFile::Parse(withHint(c.hint), &why)) << c.hint;
    EXPECT_EQ(why.rfind(c.field + ":", 0), 0u) << c.hint << " <- " << why;
  }
}

TEST(LevelFileTest, TooManyPointsIsADamagedFile) {
  std::string points = "[";
  for (std::size_t i = 0; i <= LevelFile::kMaxPoints; ++i)
    points += (i ? ",[" : "[") + std::to_string(i) + ",0]";
  points += "]";
  std::string text = kWhole;
  const std::string from = "[[-10, 0], [-2, 0]]";
  text.replace(text.find(from), from.size(), points);
  std::string why;
  EXPECT_FALSE(LevelFile::Parse(text, &why));
  EXPECT_EQ(why.rfind("ground[0].points:", 0), 0u) << why;
}

// The hint of every level that ships shows as many roads as its solution
// draws once the car is launched: a hint that runs two roads together as one
// would lead the player along a road over the gap between them.
TEST(LevelFileTest, EveryShippedHintHasTheRoadsOfItsSolution) {
  const std::filesystem::path root = KRAYLO_SOURCE_DIR;
  const auto levels = LevelFile::LoadAll(root / "assets/levels");
  ASSERT_FALSE(levels.empty());
  for (const auto& [number, level] : levels) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", number);
    std::ifstream solution(root / "tests/app/level_solutions" / name);
    ASSERT_TRUE(solution) << name;
    std::size_t roads = 0;
    bool launched = false;
    for (std::string line; std::getline(solution, line);) {
      if (line.rfind("click ", 0) == 0 && line.ends_with("/Launch")) launched = true;
      if (launched && line.rfind("wpress ", 0) == 0) ++roads;
    }
    EXPECT_EQ(level.hint.size(), roads) << name << ", " << level.name;
  }
}

class LevelFolderTest : public testing_support::World {};

// Each file is the level its number names, whatever else failed: a damaged
// one leaves its number empty, a number named twice keeps the first file by
// name, and a number the game cannot store is refused; each with a log line.
TEST_F(LevelFolderTest, LevelsAreKeyedByTheirNumbersAndWhatCannotBeOneIsRefusedByName) {
  const std::filesystem::path folder = dataDir / "levels";
  std::filesystem::create_directories(folder);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  };
  auto named = [](const std::string& name) {
    std::string text = kWhole;
    const std::string from = "the first gap";
    return text.replace(text.find(from), from.size(), name);
  };
  write("10.json", named("ten"));
  write("02.json", named("two"));
  write("03.json", "{\"version\": 1, \"ink\": -4}");
  write("1.json", named("one, again"));
  write("01.json", named("one"));
  write("0.json", named("zero"));
  write("1000.json", named("a thousand"));
  write("99999999999999999999.json", named("too many"));
  write("notes.txt", "not a level");
  write("readme.json", named("not numbered"));
  const auto levels = LevelFile::LoadAll(folder);
  std::vector<std::pair<int, std::string>> got;
  for (const auto& [number, level] : levels) got.emplace_back(number, level.name);
  const std::vector<std::pair<int, std::string>> want = {{1, "one"}, {2, "two"}, {10, "ten"}};
  EXPECT_EQ(got, want);
  for (const char* line :
       {"03.json: ink", "1.json: level 1 is 01.json already; the file is refused",
        "0.json: not a level number from 1 to 999", "1000.json: not a level number",
        "99999999999999999999.json: not a"})
    EXPECT_TRUE(testing_support::LogContains(line)) << line;
  EXPECT_FALSE(testing_support::LogContains("readme.json")) << "not a level's name: not a level";
}

}  // namespace
