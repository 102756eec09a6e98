// A player's way through the shop, played by the real binary: coins earned
// on the first level buy a wheel design that 100 coins alone would not (a
// press on its locked picture buys nothing, its price buys it), the
// design turns up in the strip, a wheel of it goes on the car, and the
// launch keeps it in the working car's wheel file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/script_run.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";

constexpr char kStripContent[] = "Canvas/TwoCanvas/WheelStrip/Viewport/Content/";
constexpr int kStartingCoins = 100;
// Design 2 (picture and wheel id 3) costs 120.
constexpr int kDesign = 2;
constexpr int kPrice = 120;

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The strip's entries in the dump, by name, left to right.
std::vector<std::string> StripOf(const nlohmann::json& dump) {
  std::vector<std::pair<double, std::string>> entries;
  const std::string prefix = kStripContent;
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(prefix, 0) != 0 || path.find('/', prefix.size()) != std::string::npos) continue;
    if (o["active"] != true) continue;
    entries.emplace_back(o["screenRect"]["x"].get<double>(), path.substr(prefix.size()));
  }
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> names;
  for (const auto& [x, name] : entries) names.push_back(name);
  return names;
}

class ShopScenario : public testing_support::ScriptRun {
 protected:
  ShopScenario() : ScriptRun("kraylo-shop-") {}
};

TEST_F(ShopScenario, CoinsFromALevelBuyADesignThatGoesOnTheCarAndIntoItsWheelFile) {
  fs::create_directories(dir / "data");
  // Short of the price, until the level pays.
  platform::PlayerPrefs::Open(dir / "data" / platform::DataFolder::kPrefsFileName);
  platform::PlayerPrefs::SetInt("coins", kStartingCoins);
  platform::PlayerPrefs::Close();

  const std::string wheel = std::string(kStripContent) + "Wheel" + std::to_string(kDesign + 1);
  std::string script = Read(kSolutions / "01.txt");
  script += "dump " + Out("finished.json") + "\n";
  // The scene again, so the next launch keeps the car anew.
  script += "click Canvas/Restart\nframes 120\n";
  script += "dump " + Out("restarted.json") + "\n";
  const std::string item =
      "Canvas/ShopWindow/Items/Viewport/Content/Wheels/" + std::to_string(kDesign);
  script += "click Canvas/TwoCanvas/Shop\nframes 30\n";
  script += "click " + item + "/zamok\nframes 3\n";
  script += "dump " + Out("pressed.json") + "\n";
  script += "click " + item + "/zamok/Buy\nframes 3\n";
  script += "dump " + Out("bought.json") + "\n";
  // Brought to the middle of the strip, dragged out under the car's body.
  script += "click " + wheel + "\nframes 30\n";
  script += "down " + wheel + "\nframes 1\nmove 640 120\nframes 1\nwmove -4.9 -0.9\nframes 1\n";
  script += "release\nframes 2\n";
  script += "click Canvas/TwoCanvas/pl/Launch\nframes 5\n";
  script += "dump " + Out("launched.json") + "\n";
  ASSERT_TRUE(Play(script, 3)) << Read(dir / "log.txt");

  const auto finished = Dump("finished.json");
  const int earned = finished["store"]["coins"].get<int>() - kStartingCoins;
  EXPECT_GT(earned, 0) << "the first level pays";
  ASSERT_GE(kStartingCoins + earned, kPrice);

  // The scene begun anew checks the missions: the first launch passed the first one.
  const auto restarted = Dump("restarted.json");
  EXPECT_EQ(restarted["store"]["mission0"], "passed");
  const int balance = restarted["store"]["coins"].get<int>();
  EXPECT_EQ(balance, kStartingCoins + earned + 50);

  const auto pressed = Dump("pressed.json");
  EXPECT_EQ(pressed["store"]["coins"], balance) << "the locked picture charges nothing";
  EXPECT_FALSE(pressed["store"].contains("tr_3"));
  EXPECT_EQ(StripOf(pressed), (std::vector<std::string>{"Wheel1"}));

  const auto bought = Dump("bought.json");
  EXPECT_EQ(bought["store"]["coins"], balance - kPrice);
  EXPECT_EQ(bought["store"]["tr_3"], 3);
  EXPECT_EQ(bought["store"]["memory3"], 4);
  EXPECT_EQ(bought["store"]["wheelsCount"], 1);
  EXPECT_EQ(StripOf(bought), (std::vector<std::string>{"Wheel1", "Wheel3"}));

  // The launch keeps the car's wheels: the two of the level's car and the new one.
  std::vector<int> ids;
  std::istringstream lines(Read(dir / "data" / "wheels.wh"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) ids.push_back(nlohmann::json::parse(line)["id"].get<int>());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 1, kDesign + 1}));
  const auto launched = Dump("launched.json");
  EXPECT_EQ(launched["store"]["playCount"], 2) << "launched once per scene";
}

}  // namespace
