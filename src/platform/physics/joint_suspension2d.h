#pragma once
// A wheel's spring along its suspension axis. The frequency is in hertz (0
// or less holds the wheel rigidly on its axle); the angle is the direction
// of the axis in degrees, in the connected body's frame (90: straight up).
namespace platform {

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;
  float angle = 90.0f;
};

}  // namespace platform
