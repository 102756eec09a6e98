// The gas and brake buttons on a small car of real wheel joints: the ramps,
// two buttons at once, a release, lost wheels and the engine sound fades.
#include <gtest/gtest.h>

#include <vector>

#include "common/world.h"
#include "content/sounds.h"
#include "driving/click_script.h"
#include "driving/wheel_control.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/time/time.h"

namespace {

using game::ClickScript;
using game::WheelControl;
using platform::GameObject;
using platform::Vector2;

// Writes down the motor speed each physics step starts with.
class MotorProbe : public platform::Behaviour {
 public:
  // Must be set before the next physics step, because FixedUpdate uses it without a check.
  platform::Ref<platform::WheelJoint2D> joint;
  std::vector<float> seen;
  void FixedUpdate() override { seen.push_back(joint->motor().motorSpeed); }
};

// A car body on two jointed wheels, with a gas and a brake button acting on the same wheels. A
// press starts a ramp that raises a wheel's speed by 20 a physics step and writes it to the
// joint's motor, positive for gas and negative for brake. The tests read both the ramp value
// (WheelControl's speed) and the motor speed, which lags it by one increment.
class MotorTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<platform::BoxCollider2D>()->SetSize({400.0f, 1.0f});

    car = GameObject::Create("Car");
    car->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    body = car->AddComponent<platform::Rigidbody2D>();
    car->AddComponent<platform::BoxCollider2D>()->SetSize({2.4f, 0.4f});
    for (float dx : {-1.0f, 1.0f}) {
      GameObject* w = GameObject::Create("wheel");
      w->tag = "Player";
      // The wheel's centre is one radius above the ground, so it starts in contact. The anchor
      // below gives the same point seen from the car: 1.0 - 0.6 = 0.4.
      w->transform()->SetPosition({dx, 0.4f, 0.0f});
      w->AddComponent<platform::Rigidbody2D>();
      w->AddComponent<platform::CircleCollider2D>()->SetRadius(0.4f);
      auto* j = w->AddComponent<platform::WheelJoint2D>();
      j->SetConnectedBody(body);
      j->SetConnectedAnchor({dx, -0.6f});
      // Both lists are filled in the same pass, so an index means the same wheel in wheels and in
      // joints.
      wheels.push_back(w->AddComponent<WheelControl>());
      joints.push_back(j);
    }
    gas = Button("Gas", true);
    brake = Button("Brake", false);
  }
  ClickScript* Button(const char* name, bool isGas) {
    GameObject* go = GameObject::Create(name);
    auto* src = go->AddComponent<platform::AudioSource>();
    src->SetClip(game::Sounds::Get(game::Sounds::kEngine));
    src->SetLoop(true);
    // The fade tests work out their expected volumes from this 0.2.
    src->SetVolume(0.2f);
    auto* b = go->AddComponent<ClickScript>();
    b->isGas = isGas;
    return b;
  }
  // Counts physics steps, not frames: a frame of 1/60 s is shorter than a 0.02 s step, so some
  // frames make none. Time must be running at a normal scale, or the loop takes very long to end.
  void FixedSteps(int n) {
    const auto until = platform::Time::fixedStepCount() + n;
    while (platform::Time::fixedStepCount() < until) Step();
  }
  // In degrees a second, negative when the car rolls forward (to the right), the opposite sign to
  // the gas motor speed.
  float Omega(int i) const {
    return wheels[static_cast<std::size_t>(i)]
        ->gameObject()
        ->GetComponent<platform::Rigidbody2D>()
        ->angularVelocity();
  }

  GameObject* car = nullptr;
  platform::Rigidbody2D* body = nullptr;
  std::vector<WheelControl*> wheels;
  std::vector<platform::WheelJoint2D*> joints;
  ClickScript* gas = nullptr;
  ClickScript* brake = nullptr;
};

TEST_F(MotorTest, ANewWheelGetsItsTorqueButNotItsSwitch) {
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    EXPECT_EQ(wheels[i]->wheel.get(), joints[i]);
    EXPECT_FLOAT_EQ(joints[i]->motor().maxMotorTorque, 1300.0f);
    EXPECT_FLOAT_EQ(joints[i]->motor().motorSpeed, 0.0f);
    // The motor stays off until a button is pressed, so a fresh car rolls freely.
    EXPECT_FALSE(joints[i]->useMotor());
    EXPECT_EQ(wheels[i]->maxSpeed, 1500);
  }
}

TEST_F(MotorTest, GasRampsFromStandstillToFourteenEightyAndDrivesRight) {
  Steps(30);  // settle on the ground
  const float startX = car->transform()->position().x;
  // A press takes its starting speed from the wheel's present spin. Any spin left from settling
  // would shift all the numbers below, so it is cleared first.
  for (WheelControl* w : wheels)
    w->gameObject()->GetComponent<platform::Rigidbody2D>()->SetAngularVelocity(0.0f);
  gas->Down();
  EXPECT_TRUE(gas->clickedIs);
  for (auto* j : joints) {
    EXPECT_TRUE(j->useMotor());
    EXPECT_FLOAT_EQ(j->motor().motorSpeed, 0.0f);
    EXPECT_FLOAT_EQ(j->motor().maxMotorTorque, 1300.0f);
  }
  FixedSteps(10);
  for (auto* j : joints) EXPECT_FLOAT_EQ(j->motor().motorSpeed, 200.0f);
  // 74 steps in all, and 74 x 20 = 1480. The ramp writes its value and then adds 20, so speed has
  // reached 1500 while the motor still holds 1480. At 1500 the ramp ends without writing again.
  FixedSteps(64);
  for (auto* j : joints) EXPECT_FLOAT_EQ(j->motor().motorSpeed, 1480.0f);
  for (auto* w : wheels) EXPECT_FLOAT_EQ(w->speed, 1500.0f);
  // Finished: the joint keeps the last speed written, not the maximum.
  FixedSteps(50);
  for (auto* j : joints) {
    EXPECT_FLOAT_EQ(j->motor().motorSpeed, 1480.0f);
    EXPECT_TRUE(j->useMotor());
  }
  EXPECT_GT(car->transform()->position().x, startX + 3.0f);
}

TEST_F(MotorTest, BrakeWhileRollingForwardGoesDownThroughZeroAndReverses) {
  gas->Down();
  FixedSteps(150);
  // Gas is let go first, so that the brake ramp runs alone and the steps below are 20, not 40.
  gas->Up();
  ASSERT_GT(body->velocity().x, 1.0f);
  // Added before the brake goes down, so the record covers the ramp from its first physics step.
  auto* probe = car->AddComponent<MotorProbe>();
  probe->joint = joints[0];
  const float omega = Omega(0);
  ASSERT_LT(omega, -100.0f) << "rolling forward spins the wheel clockwise";
  brake->Down();
  // The first speed written matches the wheel's spin.
  EXPECT_FLOAT_EQ(joints[0]->motor().motorSpeed, -omega);
  // Enough for the whole way: from about 1480 down to -1480 is 2960, or 148 steps of 20.
  FixedSteps(200);
  const std::vector<float>& s = probe->seen;
  ASSERT_GT(s.size(), 100u);
  bool crossed = false;
  // Stops once the ramp has reached its end, because the speed is held from there on and the
  // difference would be 0.
  for (std::size_t i = 1; i < s.size() && s[i - 1] > -1480.0f; ++i) {
    EXPECT_NEAR(s[i] - s[i - 1], -20.0f, 1e-2f) << "step " << i;
    crossed = crossed || (s[i - 1] > 0.0f && s[i] <= 0.0f);
  }
  EXPECT_TRUE(crossed);
  // The start is the wheel's measured spin, not a multiple of 20, so the last value falls
  // somewhere in this range. Starting from 1010, for example, the last one written is -1490.
  EXPECT_LE(s.back(), -1480.0f);
  EXPECT_GT(s.back(), -1500.0f);
  EXPECT_LT(body->velocity().x, 0.0f) << "slowed down, then backing up";
}

TEST_F(MotorTest, TwoHeldButtonsAdvanceOneSpeedByFortyAStep) {
  gas->Down();
  FixedSteps(20);
  brake->Down();
  for (int step = 0; step < 10; ++step) {
    const float before = wheels[0]->speed;
    FixedSteps(1);
    EXPECT_FLOAT_EQ(wheels[0]->speed - before, 40.0f) << "step " << step;
    // The brake began last, so its sign is the one the next step uses.
    EXPECT_FLOAT_EQ(joints[0]->motor().motorSpeed, -(wheels[0]->speed - 20.0f));
  }
}

TEST_F(MotorTest, ReleasingOneButtonFreesEveryWheelButStopsOnlyItsOwnRamps) {
  gas->Down();
  FixedSteps(5);
  brake->Down();
  FixedSteps(5);
  brake->Up();
  EXPECT_TRUE(testing_support::LogContains("Brake"));
  for (auto* j : joints) EXPECT_FALSE(j->useMotor());
  EXPECT_FALSE(brake->clickedIs);
  EXPECT_TRUE(gas->clickedIs);
  // The gas ramp goes on counting alone, by 20 a step, with the motors off.
  const float before = wheels[0]->speed;
  FixedSteps(3);
  EXPECT_FLOAT_EQ(wheels[0]->speed - before, 60.0f);
  // The gas ramp still writes to the joint, and with the positive sign again, although the motor
  // is switched off.
  EXPECT_FLOAT_EQ(joints[0]->motor().motorSpeed, wheels[0]->speed - 20.0f);
  for (auto* j : joints) EXPECT_FALSE(j->useMotor());
  gas->Up();
  const float held = wheels[0]->speed;
  FixedSteps(5);
  EXPECT_FLOAT_EQ(wheels[0]->speed, held) << "DisableMotor keeps the ramp value";
}

TEST_F(MotorTest, ARampAlreadyAtFullSpeedEndsAtOnce) {
  struct Case {
    bool isGas;
    float omega;
  };
  // Gas starts from the negated spin (1600) and brake from the spin itself (1500). Neither is
  // below the maximum of 1500, so the ramp ends before its first write.
  for (Case k : {Case{true, -1600.0f}, Case{false, 1500.0f}}) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
      // 333 is a marker: it is still there afterwards only if the ramp wrote nothing. The motor is
      // switched off so that the press can be seen to switch it on.
      joints[i]->SetMotor({333.0f, 1300.0f});
      joints[i]->SetUseMotor(false);
      wheels[i]->gameObject()->GetComponent<platform::Rigidbody2D>()->SetAngularVelocity(k.omega);
    }
    ClickScript* b = k.isGas ? gas : brake;
    b->Down();
    for (auto* j : joints) {
      EXPECT_TRUE(j->useMotor());
      EXPECT_FLOAT_EQ(j->motor().motorSpeed, 333.0f) << "nothing written";
    }
    b->Up();
  }
}

TEST_F(MotorTest, LostJointOrWheelMidRampIsSkipped) {
  gas->Down();
  FixedSteps(5);
  platform::Destroy(joints[0]);                // the joint alone
  platform::Destroy(wheels[1]->gameObject());  // the whole wheel
  // Destroyed objects go at the end of the frame. The speed is read after this step, so a ramp
  // step made within it does not count towards the 100.
  Step();
  const float before = wheels[0]->speed;
  FixedSteps(5);
  EXPECT_FALSE(wheels[0]->wheel);
  EXPECT_FLOAT_EQ(wheels[0]->speed - before, 100.0f) << "the ramp keeps counting";
  // Nothing is checked from here on: a release and a fresh press just have to get through with a
  // joint and a wheel gone. wheels[1] and both joints must not be touched any more.
  gas->Up();
  brake->Down();
  FixedSteps(5);
  brake->Up();
}

TEST_F(MotorTest, EngineSoundFadesInOnPressAndDownOnRelease) {
  auto* src = gas->audioSource.get();
  ASSERT_TRUE(src);
  // SetUp leaves these two unset, so the other tests press the buttons without them. Here a press
  // hides both and a release shows Swipe1 alone.
  gas->Swipe = GameObject::Create("Swipe");
  gas->Swipe1 = GameObject::Create("Swipe1");
  gas->Down();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(gas->Swipe->activeSelf());
  EXPECT_FALSE(gas->Swipe1->activeSelf());
  Steps(70);  // nine waits of 0.1 s
  EXPECT_NEAR(src->volume(), 0.2f + 0.45f, 1e-4f);
  gas->Up();
  EXPECT_FALSE(gas->Swipe->activeSelf());
  EXPECT_TRUE(gas->Swipe1->activeSelf());
  Steps(60);
  // A whole fade-out takes off 0.5, so 0.65 ends at 0.15.
  EXPECT_NEAR(src->volume(), 0.15f, 1e-4f);
  EXPECT_TRUE(src->isPlaying()) << "only the volume falls";

  // A press during the fade-out fades in beside it: both make all their steps.
  src->SetVolume(0.95f);
  // Starting from 0.95, the fall alone would end at 0.45 and both fades together at 0.9. The
  // result stays clear of 0 and 1, where a limit would hide a lost step.
  gas->Up();
  Steps(6);
  gas->Down();
  Steps(120);
  EXPECT_NEAR(src->volume(), 0.95f - 0.5f + 0.45f, 1e-4f);

  // The ends hold: a change past either stops there.
  struct Case {
    bool press;
    float from;
    float to;
  };
  // Without the limits these would end at 0.9 + 0.45 = 1.35 and 0.1 - 0.5 = -0.4.
  for (Case k : {Case{true, 0.9f, 1.0f}, Case{false, 0.1f, 0.0f}}) {
    src->SetVolume(k.from);
    if (k.press)
      gas->Down();
    else
      gas->Up();
    Steps(120);
    EXPECT_FLOAT_EQ(src->volume(), k.to);
  }
}

// The fades keep real time, so a pedal let go as the game stops still fades
// out; while the game stands still the hum is not heard at all.
TEST_F(MotorTest, StoppedTimeFreezesTheRampsWhileTheFadesGoOnUnheard) {
  // Nearly stopped rather than zero: 70 frames add about 0.0001 s of game time, far less than one
  // 0.02 s physics step.
  platform::Time::SetTimeScale(0.0001f);
  auto* src = brake->audioSource.get();
  brake->Down();
  // Read after the press, since the press itself sets the starting speed.
  const float start = wheels[0]->speed;
  Steps(70);  // nine waits of 0.1 s of real time
  EXPECT_NEAR(src->volume(), 0.2f + 0.45f, 1e-4f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->mute());
  EXPECT_FLOAT_EQ(wheels[0]->speed, start) << "no physics step, no ramp step";
  brake->Up();
  Steps(40);
  EXPECT_NEAR(src->volume(), 0.15f, 1e-4f) << "faded out in about half a second of real time";

  // Play goes on: the hum of a held pedal is back.
  brake->Down();
  platform::Time::SetTimeScale(1.0f);
  // The mute follows the time scale from frame to frame, so one frame is needed before the change
  // shows.
  Step();
  EXPECT_FALSE(src->mute());
  brake->Up();
}

}  // namespace
