#pragma once
// Changing scenes the way the whole game does it: fade to black, wait about
// half a second of real time, then load. A paused game keeps the screen
// clear, so a load from the pause menu shows "Loading" instead.
#include <functional>

#include "platform/core/behaviour.h"

namespace game {

class SceneChange {
 public:
  // Fades the scene's fader in, if there is one, and calls load on owner
  // after `delay` seconds of real time, at any time scale, zero included.
  static void Begin(platform::Behaviour& owner, float delay, std::function<void()> load);
  // Loads buildIndex at the end of this frame; while the game is stopped
  // the loading indicator is shown first.
  static void Load(int buildIndex);
  // Shows the child "Loading" of "Canvas"; false (logged) if the scene has none.
  static bool ShowLoading();

  static constexpr float kDelay = 0.5f;
};

}  // namespace game
