#pragma once
// The back key (Escape, and a phone's back key): one place for the whole
// game, and each scene says what back means there. A scene that says
// nothing is left by it. While a text field has the keyboard the key is the
// field's: it lets go of the focus and nothing else happens.
#include <functional>
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class BackKey : public platform::Behaviour {
 public:
  /// What back does in this scene (the play scenes: the pause menu); none
  /// quits the game, as on the title. Set by the scene.
  std::function<void()> back;

  void Update() override;
  std::string TypeName() const override { return "BackKey"; }

  // The frame's keys are the game's: no text field took them.
  static bool KeysAreTheGames();
};

}  // namespace game
