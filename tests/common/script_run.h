#pragma once
// Runs the real game binary headless on a scene with a script of a
// player's input, in a temporary folder of its own, and reads back its
// dumps; and the script lines for the pointer moves a player makes there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScriptRun : public ::testing::Test {
 protected:
  explicit ScriptRun(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    // A case of a parameterised test is named "Case/3": one folder, not two.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = std::filesystem::temp_directory_path() /
          (prefix_ + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `scene` at 1280x720 with `script` and any further `options` of the
  // command line; true when it exited 0.
  bool Play(const std::string& script, int scene = 5, const std::string& options = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string(KRAYLO_BINARY) + " --headless --scene " +
                            std::to_string(scene) + " --window 1280x720" + " --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                            " --log " + (dir / "log.txt").string() + " " + options +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream f(dir / name);
    return nlohmann::json::parse(f);
  }
  std::string Out(const std::string& name) const { return (dir / name).string(); }

  // The object at `path` in a dump, or none; and whether it is shown.
  static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static bool Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = Object(dump, path);
    return o && (*o)["activeInHierarchy"] == true;
  }

  // A designed-levels scene begun on level 10 or later first asks for a
  // rating: the player closes the window.
  static constexpr const char* kCloseRating = "frames 1\nclick Canvas/Rating/Close\n";

  // A stroke through world points, a frame for each.
  static std::string Stroke(std::initializer_list<std::pair<float, float>> points) {
    return Stroke(std::vector<std::pair<float, float>>(points));
  }
  static std::string Stroke(const std::vector<std::pair<float, float>>& points) {
    std::ostringstream s;
    bool first = true;
    for (auto [x, y] : points) {
      s << (first ? "wpress " : "wmove ") << x << " " << y << "\nframes 1\n";
      first = false;
    }
    s << "release\nframes 2\n";
    return s.str();
  }
  // A wheel dragged off the strip and let go over world point (x, y).
  static std::string Drop(float x, float y) {
    std::ostringstream s;
    s << "down " << kStrip << "\nframes 1\nmove 640 120\nframes 1\nwmove " << x << " " << y
      << "\nframes 1\nrelease\nframes 2\n";
    return s.str();
  }

  static constexpr const char* kStrip = "Canvas/TwoCanvas/WheelStrip/Viewport/Content/Wheel1";

  // The body of a plain car: two strokes, one over the other, about the
  // place the workshop draws a car.
  static std::string TwoStrokeBody() {
    return "frames 2\n" + Stroke({{-2, 0}, {-1.5f, 0.3f}, {-1, 0.5f}, {0, 0.5f}, {1, 0.5f}}) +
           Stroke({{-2, -0.5f}, {-1, -0.6f}, {0, -0.6f}, {1, -0.6f}, {2, -0.5f}});
  }
  // That body on two wheels, one under each end: a car that drives.
  static std::string TwoStrokeCar() {
    return TwoStrokeBody() + Drop(-1.6f, -1.3f) + Drop(1.6f, -1.3f);
  }

  // The workshop's state in a dump.
  static nlohmann::json Workshop(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
      if (o.contains("workshop")) return o["workshop"];
    return {};
  }

  std::filesystem::path dir;

 private:
  std::string prefix_;
};

}  // namespace testing_support
