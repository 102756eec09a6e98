/*
 * Asks the live ad manager for a rewarded video; logs either way.
 */
#include "shell/show_reward.h"

#include "platform/core/debug.h"
#include "shell/ad_manager.h"

namespace game {

void Show_reward::Show() {
  if (AdManager::instance) AdManager::instance->ShowReward();
  platform::Debug::Log("Show rewarded");
}

}  // namespace game
