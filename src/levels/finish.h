#pragma once
// The finish zone of a generated map: the car (its body or a wheel)
// entering it finishes the map.
#include "platform/core/behaviour.h"

namespace game {

class Finish : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "Finish"; }
};

}  // namespace game
