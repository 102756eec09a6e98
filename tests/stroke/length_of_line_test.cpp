// The ink a level-mode road uses.
#include "stroke/length_of_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stroke/stroke_world.h"

namespace {

using game::LengthOfLine;
using platform::Vector2;

class LengthOfLineTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    Step();
  }
  // A quarter circle of radius 3 around the origin, in 24 moves.
  void Arc(bool counterClockwise) {
    auto at = [](float t) { return Vector2{3.0f * std::cos(t), 3.0f * std::sin(t)}; };
    const float half = 1.5707963f;
    Press(at(counterClockwise ? 0.0f : half));
    for (int i = 1; i <= 24; ++i) {
      const float t = half * static_cast<float>(i) / 24.0f;
      Move(at(counterClockwise ? t : half - t));
    }
    Release();
  }
};

TEST_F(LengthOfLineTest, AStraightTenUnitRoadUsesNineAndAHalf) {
  MakeDraw(RoadPen(/*levelMode=*/true));
  Stroke({0.0f, 0.0f}, {10.0f, 0.0f}, 20);  // a pair every 0.5
  EXPECT_NEAR(LengthOfLine::length, 9.5f, 1e-3f);

  // Another road adds to the same total; undoing it gives nothing back.
  Stroke({0.0f, 3.0f}, {2.0f, 3.0f}, 4);
  EXPECT_NEAR(LengthOfLine::length, 11.0f, 1e-3f);
  massive->DeleteLastTrail();
  Steps(2);
  EXPECT_NEAR(LengthOfLine::length, 11.0f, 1e-3f);
}

TEST_F(LengthOfLineTest, RoadsOutsideLevelModeUseNoInk) {
  MakeDraw(RoadPen(/*levelMode=*/false));
  Stroke({0.0f, 0.0f}, {10.0f, 0.0f}, 20);
  EXPECT_EQ(LengthOfLine::length, 0.0f);
  ASSERT_TRUE(massive->trail.back());
  EXPECT_EQ(massive->trail.back()->GetComponent<LengthOfLine>(), nullptr);
}

TEST_F(LengthOfLineTest, ABendMeasuresItsRightEdgeSoDirectionMatters) {
  MakeDraw(RoadPen(/*levelMode=*/true));
  Arc(true);
  const float ccw = LengthOfLine::length;
  LengthOfLine::length = 0.0f;
  Arc(false);
  const float cw = LengthOfLine::length;
  // These pens lay their right edge on the pen's left, so a left turn
  // measures the inner side of the bend and a right turn the outer side.
  EXPECT_GT(cw, ccw);
  EXPECT_NEAR(cw - ccw, 2.0f * 0.06f * (1.5707963f - 1.5707963f / 24.0f), 0.01f);
}

}  // namespace
