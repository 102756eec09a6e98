// The day's map through the real binary: "DAILY" on the mode selection
// opens it; with --date fixing the day, two runs of one date lay the same
// map whatever the program's seed and whatever maps were played before,
// the next date another; its panel shows the date and the days' bests, and
// it counts no generated map. "MAPS" goes on opening the next map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "common/script_run.h"

namespace {

class DailyMapRun : public testing_support::ScriptRun {
 protected:
  DailyMapRun() : ScriptRun("kraylo-daily-") {}

  // From the mode selection, `button` and the map it opens, dumped.
  nlohmann::json Open(const std::string& button, const std::string& options) {
    const std::string script =
        "frames 40\nclick Canvas/" + button + "\nframes 60\ndump " + Out("map.json") + "\n";
    EXPECT_TRUE(Play(script, 2, options));
    return Dump("map.json");
  }
  // Every piece of the map: its kind and where it lies.
  static std::vector<std::pair<std::string, std::vector<float>>> Pieces(
      const nlohmann::json& dump) {
    std::vector<std::pair<std::string, std::vector<float>>> out;
    for (const auto& o : dump["objects"])
      if (o["path"].get<std::string>().starts_with("map/"))
        out.emplace_back(o["name"], o["position"].get<std::vector<float>>());
    return out;
  }
  static std::string Text(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = Object(dump, path);
    return o && o->contains("text") ? (*o)["text"].get<std::string>() : "(no text)";
  }
};

TEST_F(DailyMapRun, ADateLaysOneMapForEveryoneAndTheNextDateAnother) {
  const nlohmann::json first = Open("Daily", "--date 2027-01-03");
  EXPECT_EQ(first["scene"], 4);
  const auto map = Pieces(first);
  ASSERT_EQ(map.size(), 150u + 26u + 14u);
  EXPECT_EQ(Text(first, "Canvas/DailyPanel/Date"), "2027-01-03");
  EXPECT_EQ(Text(first, "Canvas/DailyPanel/Day0"), "01-03   -");
  EXPECT_EQ(Text(first, "Canvas/DailyPanel/Day6"), "12-28   -");
  EXPECT_EQ(Object(first, "Canvas/LevelNumber"), nullptr) << "the day's map is no numbered map";
  EXPECT_FALSE(first["store"].contains("factor")) << "it carries no difficulty on";

  // Another seed; then after a map of the series (which carries its
  // difficulty on in the same data folder) and with the designed levels far on.
  EXPECT_EQ(Pieces(Open("Daily", "--date 2027-01-03 --seed 4242")), map);
  EXPECT_NE(Pieces(Open("Generated", "--seed 4242")), map) << "the maps are another thing";
  EXPECT_EQ(Pieces(Open("Daily", "--date 2027-01-03 --level 12")), map);

  EXPECT_NE(Pieces(Open("Daily", "--date 2027-01-04")), map);
}

TEST_F(DailyMapRun, TheMapsButtonStillOpensTheNextMap) {
  const nlohmann::json maps = Open("Generated", "--date 2027-01-03");
  EXPECT_EQ(maps["scene"], 4);
  EXPECT_EQ(Object(maps, "Canvas/DailyPanel"), nullptr);
  EXPECT_NE(Object(maps, "Canvas/LevelNumber"), nullptr);
  EXPECT_TRUE(maps["store"].contains("factor"));
}

}  // namespace
