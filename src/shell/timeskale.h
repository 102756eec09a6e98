#pragma once
// Nearly stops game time from a control or an animation, while the interface
// keeps working.
#include "platform/core/behaviour.h"

namespace game {

class Timeskale : public platform::Behaviour {
 public:
  void Stop();
};

}  // namespace game
