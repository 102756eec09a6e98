#pragma once
// The pause menu. A running car is frozen by nearly stopping game time, and
// the workshop is told so, since it sets the time scale every frame.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Pause : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> pause;
  platform::Ref<platform::GameObject> ex;

  void Paus();
  void Resume();
};

}  // namespace game
