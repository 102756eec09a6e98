#pragma once
// The pause menu. A running car is frozen by nearly stopping game time, and
// the workshop is told so, since it sets the time scale every frame. Once a
// run has ended, its panel (game over, a finish) is what the player answers:
// pausing then does nothing, so no menu opens behind it or over it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Pause : public platform::Behaviour {
 public:
  /// The pause menu, shown by pausing and hidden by Resume; set by the scene.
  platform::Ref<platform::GameObject> pause;
  /// The pause button, hidden while a run is paused; set by the scene.
  platform::Ref<platform::GameObject> ex;
  /// The scene's panels that end a run other than the game over (a finish):
  /// while one shows, pausing does nothing. Handed over by the scene.
  std::vector<platform::Ref<platform::GameObject>> endPanels;

  void Paus();
  void Resume();

 private:
  // The run has ended: a game over, or one of `endPanels` shows.
  bool RunEnded() const;
};

}  // namespace game
