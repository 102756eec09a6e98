// A car that drops off a level, as a player lets it: built, launched and
// held on the brake at the start, it rolls backwards off the edge. The run
// ends with the game-over panel within seconds, in a designed level and in
// a generated map alike, though the follow camera stays close above it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/script_run.h"

namespace {

class LevelFall : public testing_support::ScriptRun {
 protected:
  LevelFall() : ScriptRun("kraylo-fall-") {}

  static float At(const nlohmann::json& dump, const std::string& path, int axis) {
    const nlohmann::json* o = Object(dump, path);
    return o ? (*o)["position"][axis].get<float>() : 0.0f;
  }

  // A car on the start, launched and held on the brake: a second in, then
  // five and a half.
  std::string BrakeOffTheStart() const {
    return "frames 3\n" + Stroke({{-6.5f, -0.6f}, {-5.5f, -0.6f}, {-4.5f, -0.6f}, {-3.5f, -0.6f}}) +
           Stroke({{-6.0f, 0.0f}, {-5.0f, 0.0f}, {-4.0f, 0.0f}}) + Drop(-6.2f, -0.9f) +
           Drop(-3.6f, -0.9f) +
           "click Canvas/TwoCanvas/pl/Launch\nframes 2\ndown Canvas/ps/Brake\n" +
           "frames 60\ndump " + Out("soon.json") + "\nframes 270\ndump " + Out("later.json") + "\n";
  }

  void ExpectTheRunEndsByTheFall() const {
    const auto soon = Dump("soon.json"), later = Dump("later.json");
    EXPECT_FALSE(Shown(soon, "Canvas/GameOver")) << "a second in, the car is still on the level";
    ASSERT_TRUE(Shown(later, "Canvas/GameOver")) << "five and a half seconds in, it has fallen";
    // Off the level it was playing, by more than the margin.
    const nlohmann::json* level = nullptr;
    for (const auto& o : later["objects"])
      if (o.contains("levelBounds")) level = &o;
    ASSERT_NE(level, nullptr);
    const auto& b = (*level)["levelBounds"];
    const float margin = b["margin"],
                x = At(later, "Car", 0) - (*level)["position"][0].get<float>(),
                y = At(later, "Car", 1) - (*level)["position"][1].get<float>();
    EXPECT_TRUE(y < b["min"][1].get<float>() - margin || x < b["min"][0].get<float>() - margin ||
                x > b["max"][0].get<float>() + margin)
        << x << ", " << y;
  }
};

TEST_F(LevelFall, ADesignedLevelEndsWhenTheCarRollsOffItsEdge) {
  // The third level: nothing behind the start catches a car.
  ASSERT_TRUE(Play(BrakeOffTheStart(), 3, "--level 3"));
  ExpectTheRunEndsByTheFall();
}

TEST_F(LevelFall, AGeneratedMapEndsWhenTheCarRollsOffItsPlatform) {
  ASSERT_TRUE(Play(BrakeOffTheStart(), 4));
  ExpectTheRunEndsByTheFall();
}

}  // namespace
