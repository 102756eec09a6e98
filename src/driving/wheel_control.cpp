#include "driving/wheel_control.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"

namespace game {

namespace {
// The torque a wheel gets as soon as it exists: enough to climb, not enough
// to flip a light car over its wheels.
constexpr float kTorque = 1300.0f;
// Degrees per second added every physics step.
constexpr float kRampStep = 20.0f;
}  // namespace

void WheelControl::Awake() {
  wheel = gameObject()->GetComponent<platform::WheelJoint2D>();
  motor.maxMotorTorque = kTorque;
  // Only the motor's settings: whether it drives is the launch's decision.
  if (wheel) wheel->SetMotor(motor);
}

void WheelControl::DumpFields(nlohmann::json& out) const {
  out["wheelControl"] = {{"speed", speed}, {"motorSpeed", motor.motorSpeed}};
}

void WheelControl::EnableMotor(float startSpeed) {
  speed = startSpeed;
  if (wheel) wheel->SetUseMotor(true);
}

void WheelControl::DisableMotor() {
  if (wheel) wheel->SetUseMotor(false);
}

platform::Routine WheelControl::Gas() {
  return Ramp(this, 1.0f);
}

platform::Routine WheelControl::Drag() {
  return Ramp(this, -1.0f);
}

// The ramp runs on the button, not on the wheel, so it holds the wheel by a
// checked handle: a wheel destroyed mid-ramp ends its ramp.
platform::Routine WheelControl::Ramp(platform::Ref<WheelControl> self, float sign) {
  while (self && self->speed < static_cast<float>(self->maxSpeed)) {
    self->motor.motorSpeed = sign * self->speed;
    // A wheel that lost its joint keeps counting, so the two ramps stay in step.
    if (self->wheel) self->wheel->SetMotor(self->motor);
    self->speed += kRampStep;
    co_await platform::WaitFixedStep();
  }
}

}  // namespace game
