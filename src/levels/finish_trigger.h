#pragma once
// The finish zone of a designed level: the car entering it wins the level.
#include "platform/core/behaviour.h"

namespace game {

class FinishTrigger : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "FinishTrigger"; }
};

}  // namespace game
