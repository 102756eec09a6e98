/*
 * Runs one endless routine that copies the ad manager's readiness into its buttons.
 */
#include "shell/check_buttons_interactable.h"

#include "shell/ad_manager.h"

namespace game {

void CheckButtonsInteractable::Start() {
  StartRoutine(CheckRewardedAdReady());
}

platform::Routine CheckButtonsInteractable::CheckRewardedAdReady() {
  for (;;) {
    co_await platform::WaitRealtime(0.5f);
    // Looked up again each round, so a manager that starts later is noticed.
    if (!AdManager::instance) continue;
    const bool ready = AdManager::instance->CheckRewardedReady();
    for (const auto& button : buttons)
      if (button) button->interactable = ready;
  }
}

}  // namespace game
