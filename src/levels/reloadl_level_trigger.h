#pragma once
// A restart zone of a designed level: the car entering it starts the
// attempt again.
#include "platform/core/behaviour.h"

namespace game {

class ReloadlLevelTrigger : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "ReloadlLevelTrigger"; }
};

}  // namespace game
