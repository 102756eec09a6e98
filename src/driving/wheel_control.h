#pragma once
// The motor of one wheel under the gas and brake buttons: a ramp that takes
// the wheel from its current spin up to full speed, twenty degrees per second
// more every physics step, so the car pulls away without spinning its wheels.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/joint_motor2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/time/routine.h"

namespace game {

class WheelControl : public platform::Behaviour {
 public:
  /// What the joint's motor is given: torque 1300 from creation, speed (deg/s) from the ramps.
  platform::JointMotor2D motor{0.0f, 0.0f};
  /// The wheel joint on this object, found on creation.
  platform::Ref<platform::WheelJoint2D> wheel;
  /// The speed a ramp stops at, degrees per second; every wheel keeps this default.
  int maxSpeed = 1500;
  /// The ramp's motor speed before its sign, deg/s: a pedal starts it at the wheel's spin.
  float speed = 0.0f;

  void Awake() override;
  void DumpFields(nlohmann::json& out) const override;

  void EnableMotor(float startSpeed);
  void DisableMotor();
  // The ramps; the button that begins one owns it, so its release stops it.
  platform::Routine Gas();
  platform::Routine Drag();

 private:
  static platform::Routine Ramp(platform::Ref<WheelControl> self, float sign);
};

}  // namespace game
