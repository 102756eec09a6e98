#pragma once
// A window of the interface (the garage, the shop, the missions, the pause
// menu, the game-over screen...). Shown, it comes to the top of its canvas,
// over the score, the balance, the gauge and whatever else the scene put
// there after it; while one is shown, the popups of passed missions wait,
// so that none lies over a window's cross.
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class TopWindow : public platform::Behaviour {
 public:
  void OnEnable() override;
  std::string TypeName() const override { return "TopWindow"; }

  // A window is shown somewhere in the loaded scenes.
  static bool AnyShown();
};

}  // namespace game
