#pragma once
// The car root: the object named "Car" with a rigid body, whose children are
// the car strokes and to which the wheels are joined.
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class CarRoot {
 public:
  // The first active object named "Car", if there is one.
  static platform::GameObject* Find();
  // Its rigid body, if both exist.
  static platform::Rigidbody2D* Body();
};

}  // namespace game
