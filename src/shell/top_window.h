#pragma once
// A window of the interface (the garage, the shop, the missions, the pause
// menu, the game-over screen...). Shown, it comes to the top of its canvas,
// over the score, the balance, the gauge and whatever else the scene put
// there after it; while one is shown, the popups of passed missions wait,
// so that none lies over a window's cross.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace game {

class TopWindow : public platform::Behaviour {
 public:
  /// The window's own cross, which the back key presses too; none for a
  /// panel the player must answer (a game over, a finish), which the back
  /// key leaves open. Set by the scene.
  platform::Ref<platform::Button> close;

  void OnEnable() override;
  std::string TypeName() const override { return "TopWindow"; }

  // A window is shown somewhere in the loaded scenes.
  static bool AnyShown();
  // The shown window drawn over the others, leaving `except` out (none: no
  // window, or only that one, is shown).
  static TopWindow* Topmost(const platform::GameObject* except = nullptr);
};

}  // namespace game
