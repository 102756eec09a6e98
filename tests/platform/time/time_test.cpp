/*
 * Steps the engine with chosen frame lengths and checks how real time turns into game time and
 * fixed steps. Game time is the capped frame time multiplied by the scale, and a fixed step of
 * 0.02 s is taken each time enough of it has built up.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/core/behaviour.h"

namespace {

using namespace platform;

class TimeTest : public testing_support::World {};

struct FixedCounter : Behaviour {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_F(TimeTest, FiftyFixedStepsPerGameSecondAtScaleOne) {
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  Steps(60);  // one second at 60 frames a second
  EXPECT_EQ(c->steps, 50);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
  EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(TimeTest, NearlyStoppedTimeTakesNoFixedStepsOverMinutes) {
  auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
  Time::SetTimeScale(0.0001f);
  Steps(60 * 120);  // two minutes of real time
  // Two minutes at this scale are 0.012 s of game time, short of a single 0.02 s step.
  EXPECT_EQ(c->steps, 0);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 120.0f, 1e-2f);
  EXPECT_NEAR(Time::timeAsDouble(), 0.012, 1e-5);
  // Game time still moves by the scaled amount, however small.
  EXPECT_GT(Time::timeAsDouble(), 0.0);
}

TEST_F(TimeTest, FrameTimeIsCappedAtAThirdOfASecond) {
  Step(5.0);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6f) << "real time itself is not capped";
}

TEST_F(TimeTest, ScaleRefusesNegativeAndNaN) {
  Time::SetTimeScale(0.5f);
  Time::SetTimeScale(-1.0f);
  Time::SetTimeScale(NAN);
  // Both bad values leave the earlier 0.5 in place, while zero is accepted as a full stop.
  EXPECT_EQ(Time::timeScale(), 0.5f);
  Time::SetTimeScale(0.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Step();
  EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(TimeTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
  struct Probe : Behaviour {
    float seen = -1.0f;
    bool inside = false;
    void FixedUpdate() override {
      seen = Time::deltaTime();
      inside = Time::inFixedTimeStep();
    }
  };
  auto* p = GameObject::Create("p")->AddComponent<Probe>();
  // Room for two steps of 0.02 s; the probe keeps what the last one saw.
  Step(0.05);
  EXPECT_EQ(p->seen, 0.02f);
  EXPECT_TRUE(p->inside);
  EXPECT_FALSE(Time::inFixedTimeStep());
}

}  // namespace
