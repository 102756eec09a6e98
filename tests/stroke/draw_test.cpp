// The pen input: where strokes may begin, how the pen follows the pointer,
// and how it slides over an obstacle instead of through it.
#include <gtest/gtest.h>

#include "driving/virtual_joystick.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/time/time.h"
#include "stroke/stroke_world.h"

namespace {

using game::Draw;
using game::Trail_Tile;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

class DrawTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    Step();
  }
  Vector3 PenAt() const { return draw->thisTrail->transform()->position(); }
  Draw* draw = nullptr;
};

TEST_F(DrawTest, APressMakesAPenAtThePointerAndStopsTime) {
  draw = MakeDraw(CarPen());
  Step();
  EXPECT_EQ(Draw::instance.get(), draw);

  Press({1.5f, 2.0f});
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(draw->thisTrail->name, "CarPen");
  EXPECT_EQ(PenAt(), Vector3(1.5f, 2.0f, -1.0f));
  EXPECT_EQ(draw->startPos, Vector3(1.5f, 2.0f, -1.0f));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(massive->trail.size(), 1u);

  Move({2.5f, 2.0f});
  EXPECT_EQ(PenAt(), Vector3(2.5f, 2.0f, -1.0f));
  Move({3.5f, 2.0f});

  platform::Ref<GameObject> pen = draw->thisTrail;
  Release();
  EXPECT_FALSE(pen);
  EXPECT_FALSE(draw->thisTrail);
  ASSERT_TRUE(massive->trail[0]);  // the stroke stays
  EXPECT_EQ(massive->trail[0]->name, "Trail");
}

TEST_F(DrawTest, APressNearAColliderWaitsForTheFirstFreePlace) {
  draw = MakeDraw(CarPen());
  Block({0.0f, 0.0f}, {1.0f, 1.0f});  // top at y = 0.5; clearance WidthLine + 0.5 = 0.7
  Step();

  Press({0.0f, 1.1f});
  EXPECT_FALSE(draw->thisTrail);
  Move({0.0f, 1.15f});
  EXPECT_FALSE(draw->thisTrail);
  EXPECT_TRUE(massive->trail.empty());

  Move({0.0f, 1.25f});
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(PenAt(), Vector3(0.0f, 1.25f, -1.0f));
  EXPECT_EQ(massive->trail.size(), 1u);
}

TEST_F(DrawTest, JumpsBeyondTheLimitAndTinyMovesLeaveThePen) {
  draw = MakeDraw(CarPen(), /*maxDelta=*/5, /*minDelta=*/0.3f);
  Press({0.0f, 0.0f});

  Move({6.0f, 0.0f});  // a jump of 6
  EXPECT_EQ(PenAt(), Vector3(0.0f, 0.0f, -1.0f));
  Move({3.0f, 0.0f});  // back within reach
  EXPECT_EQ(PenAt(), Vector3(3.0f, 0.0f, -1.0f));

  Move({3.2f, 0.0f});  // shorter than minDeltaPosition: the pen lags
  EXPECT_EQ(PenAt(), Vector3(3.0f, 0.0f, -1.0f));
  Move({3.4f, 0.0f});
  EXPECT_EQ(PenAt(), Vector3(3.4f, 0.0f, -1.0f));
}

TEST_F(DrawTest, DraggingIntoAFlatObstacleSlidesAlongItsTop) {
  draw = MakeDraw(RoadPen());
  Block({0.0f, -1.0f}, {20.0f, 2.0f});  // top surface at y = 0
  Press({-2.0f, 1.0f});
  ASSERT_TRUE(draw->thisTrail);

  Move({-1.5f, -0.3f});                             // into the obstacle
  EXPECT_EQ(PenAt(), Vector3(-1.5f, 0.5f, -1.0f));  // WidthLine + 0.3 above the top
  for (float x : {-1.0f, -0.5f, 0.0f, 0.5f}) {
    Move({x, -0.4f});
    EXPECT_EQ(PenAt(), Vector3(x, 0.5f, -1.0f)) << "pointer at x " << x;
  }

  GameObject* road = draw->thisTrail->GetComponent<Trail_Tile>()->trail.get();
  for (Vector2 p : road->GetComponent<platform::EdgeCollider2D>()->points())
    EXPECT_GT(p.y, 0.3f) << "the road dips into the obstacle at x " << p.x;
}

TEST_F(DrawTest, AStraightWayOnlyJustBlockedTakesThePointerIfItIsClear) {
  draw = MakeDraw(RoadPen());
  // A post beside the way: the wide cast meets it, the narrow one does not.
  Block({0.0f, 0.55f}, {0.2f, 0.2f});
  Press({-2.0f, 0.0f});
  Move({2.0f, 0.0f});
  EXPECT_EQ(PenAt(), Vector3(2.0f, 0.0f, -1.0f));
}

TEST_F(DrawTest, WhileThePadIsHeldThePenIgnoresThePointer) {
  draw = MakeDraw(CarPen());
  Press({0.0f, 0.0f});
  Move({1.0f, 0.0f});
  game::VirtualJoystick::isJoystick = true;

  Move({2.0f, 0.0f});
  EXPECT_EQ(PenAt(), Vector3(1.0f, 0.0f, -1.0f));
  Release();
  EXPECT_TRUE(draw->thisTrail);  // the release was not acted on
  Press({-2.0f, 2.0f});
  EXPECT_EQ(PenAt(), Vector3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(massive->trail.size(), 1u);

  game::VirtualJoystick::isJoystick = false;
  Release();
  EXPECT_FALSE(draw->thisTrail);
}

TEST_F(DrawTest, AStrokeDeletedWhileDrawnStartsAFreshOneUnderTheFinger) {
  draw = MakeDraw(CarPen());
  Press({0.0f, 0.0f});
  Move({1.0f, 0.0f});
  massive->DeleteLastTrail();
  Step();              // the stroke goes
  Move({1.5f, 0.0f});  // the car pen sees it gone and removes itself
  Move({2.0f, 0.0f});  // still held: a new stroke begins here
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(PenAt(), Vector3(2.0f, 0.0f, -1.0f));
  EXPECT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(game::Massive::eventLogger.size(), 2u);
}

TEST_F(DrawTest, APenWhoseReleaseNeverCameEndsAtTheNextPress) {
  draw = MakeDraw(CarPen());
  Press({0.0f, 0.0f});
  platform::Ref<GameObject> first = draw->thisTrail;
  game::VirtualJoystick::isJoystick = true;
  Release();
  game::VirtualJoystick::isJoystick = false;

  Press({3.0f, 3.0f});
  EXPECT_FALSE(first);
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(PenAt(), Vector3(3.0f, 3.0f, -1.0f));
}

}  // namespace

// A press already held when the pen comes to be (a scene built under the
// finger) draws nothing until it is let go; the next press draws as ever.
TEST_F(DrawTest, APressHeldBeforeThePenWasMadeDrawsNothingUntilReleased) {
  Press({-3.0f, 1.0f});
  draw = MakeDraw(CarPen());
  for (float x : {-2.0f, -1.0f, 0.0f, 1.0f}) Move({x, 1.0f});
  EXPECT_FALSE(draw->thisTrail);
  EXPECT_TRUE(massive->trail.empty());

  Release();
  Press({2.0f, 2.0f});
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(PenAt(), Vector3(2.0f, 2.0f, -1.0f));
}

// A reload of the attempt takes the road away and changes the pens over
// while the finger stays down: switched on again under that finger, the pen
// neither follows it nor begins a stroke until it is let go.
TEST_F(DrawTest, APenSwitchedOffAndOnUnderAHeldPressWaitsForTheRelease) {
  draw = MakeDraw(RoadPen());
  Press({-3.0f, 1.0f});
  Move({-2.5f, 1.0f});
  ASSERT_TRUE(draw->thisTrail);
  platform::Destroy(draw->thisTrail->GetComponent<Trail_Tile>()->trail.get());
  draw->gameObject()->SetActive(false);
  Step();
  draw->gameObject()->SetActive(true);

  const Vector3 left = PenAt();
  const std::size_t strokes = massive->trail.size();
  for (float x : {-2.0f, -1.0f, 0.0f}) Move({x, 1.0f});
  EXPECT_EQ(PenAt(), left);
  EXPECT_EQ(massive->trail.size(), strokes);

  Release();
  EXPECT_FALSE(draw->thisTrail);
  Press({2.0f, 2.0f});
  ASSERT_TRUE(draw->thisTrail);
  EXPECT_EQ(PenAt(), Vector3(2.0f, 2.0f, -1.0f));
}
