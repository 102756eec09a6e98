#pragma once
// Below the endless track: a car that falls off is caught here, and the run
// ends, once. No road can be drawn after that.
#include "platform/core/behaviour.h"

namespace game {

class endlessEndGameDetector : public platform::Behaviour {
 public:
  bool isOver = false;

  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "endlessEndGameDetector"; }
};

}  // namespace game
