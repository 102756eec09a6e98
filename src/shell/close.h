#pragma once
// The cross of a window: it shuts the window it sits in (its parent).
#include "platform/core/behaviour.h"

namespace game {

class Close : public platform::Behaviour {
 public:
  void Closes();
  std::string TypeName() const override { return "Close"; }
};

}  // namespace game
