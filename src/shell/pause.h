#pragma once
// The pause menu. A running car is frozen by nearly stopping game time, and
// the workshop is told so, since it sets the time scale every frame. Once a
// run has ended its panel (game over, finish) lies over the middle of the
// screen, where the menu would open out of reach: pausing then does nothing.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Pause : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> pause;
  platform::Ref<platform::GameObject> ex;
  // The menu's resume control: the menu opens only where it can be pressed.
  platform::Ref<platform::GameObject> resume;

  void Paus();
  void Resume();

 private:
  // Another panel lies over the open menu's resume control.
  bool Covered() const;
};

}  // namespace game
