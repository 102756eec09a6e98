#pragma once
// Rides on the body that follows the car and sets how often pieces come:
// a slow car meets them sparsely, a fast one densely.
#include "platform/core/behaviour.h"

namespace game {

class Border_speed : public platform::Behaviour {
 public:
  void Start() override;
  void FixedUpdate() override;
  std::string TypeName() const override { return "Border_speed"; }

  // At or above this speed (world units per second) the car counts as fast.
  static constexpr float kFast = 3.0f;
};

}  // namespace game
