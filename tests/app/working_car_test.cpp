// A working car whose file was damaged, met through the real binary: the
// game must start, say so, keep the bytes and start clean the next time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/script_run.h"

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
  const std::filesystem::path wheels = dir / "data" / "wheels.wh";
  std::string bytes = Read("data/wheels.wh");
  const std::size_t at = bytes.find("\"pos\":{\"x\":");
  ASSERT_NE(at, std::string::npos) << bytes;
  bytes.replace(at + 11, bytes.find(',', at) - at - 11, "1e10");
  { std::ofstream(wheels) << bytes; }
  ASSERT_NE(bytes.find("1e10"), std::string::npos);

  // Launching whatever the scene built: no abort in the physics.
  ASSERT_TRUE(
      Play("frames 2\n" + std::string(kLaunch) + "frames 120\ndump " + Out("d.json") + "\n"))
      << Read("log.txt");
  const nlohmann::json d = Dump("d.json");
  EXPECT_EQ(d["store"]["save_kol"], 0);
  const std::string log = Read("log.txt");
  EXPECT_NE(log.find("the working car is damaged"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(wheels));
  EXPECT_EQ(Read("data/wheels.wh.damaged-1"), bytes) << "kept as it was";
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "working_car.wh.damaged-1"));

  std::filesystem::remove(dir / "log.txt");
  ASSERT_TRUE(Play("frames 2\n" + std::string(kLaunch) + "frames 30\n"));
  EXPECT_EQ(Read("log.txt").find("damaged"), std::string::npos) << Read("log.txt");
}

}  // namespace
