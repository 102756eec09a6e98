// A working car whose file was damaged, met through the real binary: the
// game must start, say so, keep the bytes and start clean the next time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"
#include "platform/storage/key_value_store.h"

namespace {

class WorkingCar : public testing_support::ScriptRun {
 protected:
  WorkingCar() : ScriptRun("kraylo-working-car-") {}

  static std::string Car() {
    return "frames 2\n" + Stroke({{-2, 0}, {-1.5f, 0.3f}, {-1, 0.5f}, {0, 0.5f}, {1, 0.5f}}) +
           Drop(-1.6f, -0.3f) + Drop(1.2f, -0.3f);
  }
  static constexpr const char* kLaunch = "click Canvas/TwoCanvas/pl/Launch\n";

  std::string Read(const std::string& name) const {
    std::ifstream f(dir / name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(WorkingCar, OneFarOutOfTheWorldIsSetAsideAndTheNextStartIsClean) {
  ASSERT_TRUE(Play(Car() + kLaunch + "frames 5\n"));
  // The whole stroke moved 1e10 along x, in the store where the game keeps it.
  std::string stroke;
  {
    auto store = platform::KeyValueStore::Open(dir / "data" / "prefs.sqlite");
    nlohmann::json record = nlohmann::json::parse(store->GetString("car0"));
    for (const char* list : {"v", "coll"})
      for (auto& point : record[list]) point["x"] = point["x"].get<double>() + 1e10;
    stroke = record.dump();
    store->SetString("car0", stroke);
  }
  const std::filesystem::path wheels = dir / "data" / "wheels.wh";
  const std::string wheelBytes = Read("data/wheels.wh");
  ASSERT_FALSE(wheelBytes.empty());

  // Launching whatever the scene built: no abort in the physics.
  ASSERT_TRUE(
      Play("frames 2\n" + std::string(kLaunch) + "frames 120\ndump " + Out("d.json") + "\n"))
      << Read("log.txt");
  const nlohmann::json d = Dump("d.json");
  EXPECT_EQ(d["store"]["save_kol"], 0);
  const std::string log = Read("log.txt");
  EXPECT_NE(log.find("the working car is damaged"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(wheels));
  EXPECT_EQ(Read("data/wheels.wh.damaged-1"), wheelBytes) << "kept as it was";
  EXPECT_EQ(Read("data/working_car.wh.damaged-1"), stroke + "\n");

  std::filesystem::remove(dir / "log.txt");
  ASSERT_TRUE(Play("frames 2\n" + std::string(kLaunch) + "frames 30\n"));
  EXPECT_EQ(Read("log.txt").find("damaged"), std::string::npos) << Read("log.txt");
}

}  // namespace
