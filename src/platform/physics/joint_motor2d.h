#pragma once
// A joint motor: the speed it drives at (degrees per second; for a wheel,
// positive turns it clockwise and so drives a car to the right) and the
// largest torque it may use to get there.
namespace platform {

struct JointMotor2D {
  float motorSpeed = 0.0f;
  float maxMotorTorque = 10000.0f;
};

}  // namespace platform
