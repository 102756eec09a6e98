#pragma once
// Takes a car built in a scene back into a design: the strokes under its
// root, in child order, and the wheels joined to its body. A car that has
// driven or was put at a level's start is taken as if it stood where it was
// built, so it comes back with its wheels on its body.
#include <vector>

#include "garage/car_design.h"
#include "platform/core/transform.h"

namespace game {

class CarCapture {
 public:
  static CarDesign Of(const platform::Transform& root);
  // The scene's wheels that belong to the car of `root`, in scene order:
  // those joined to its body, or unhooked and joined to nothing. A wheel
  // joined to another car's body is that car's.
  static std::vector<platform::GameObject*> JoinedWheels(const platform::Transform& root);
};

}  // namespace game
