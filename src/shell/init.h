#pragma once
// Asks for a smooth frame rate on screens that can show it.
#include "platform/core/behaviour.h"

namespace game {

class Init : public platform::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
