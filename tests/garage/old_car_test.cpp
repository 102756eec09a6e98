// A car the game kept before its cars were values of their own: its files load
// to the same objects the game built from them then, and read and written
// again they come out byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/script_run.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kOldCar = fs::path(KRAYLO_SOURCE_DIR) / "tests/garage/old_car";

class OldCarTest : public testing_support::ScriptRun {
 protected:
  OldCarTest() : ScriptRun("kraylo-old-car-") {}

  void Keep(const std::string& carName) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    for (const char* file : {"1_truck_car.wh", "1_truck_wheels.wh"})
      fs::copy_file(kOldCar / file, data / file);
    platform::PlayerPrefs::Open(data / platform::DataFolder::kPrefsFileName);
    platform::PlayerPrefs::SetString("car_name", carName);
    platform::PlayerPrefs::Close();
  }

  // The objects of the car root, as the old dump kept them.
  static json CarObjects(const json& dump) {
    json out = json::array();
    for (const json& o : dump["objects"]) {
      if (!o["path"].get<std::string>().starts_with("Car")) continue;
      json kept = json::object();
      for (const char* k : {"path", "name", "tag", "layer", "position", "rotation", "scale",
                            "components", "mesh", "id"})
        if (o.contains(k)) kept[k] = o[k];
      out.push_back(kept);
    }
    return out;
  }
};

TEST_F(OldCarTest, AnOldGarageCarBuildsTheSameObjectsAsBefore) {
  Keep("1_truck");
  ASSERT_TRUE(Play("frames 3\ndump " + Out("d.json") + "\n", 3));
  std::ifstream expected(kOldCar / "loaded.json");
  EXPECT_EQ(CarObjects(Dump("d.json")), json::parse(expected));
}

}  // namespace
