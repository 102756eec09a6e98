#pragma once
// On a panel with reward buttons: twice a second, in real time so it also
// works while the game is paused, the buttons can be pressed exactly while a
// rewarded video is ready. Without an ad manager they keep their state. It
// begins the first time the panel starts, and stops for good when the panel
// is hidden or goes.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"

namespace game {

class CheckButtonsInteractable : public platform::Behaviour {
 public:
  /// Buttons that work only while a video is ready, checked every 0.5 s; set by the scene.
  std::vector<platform::Ref<platform::Button>> buttons;

  void Start() override;

  platform::Routine CheckRewardedAdReady();
};

}  // namespace game
