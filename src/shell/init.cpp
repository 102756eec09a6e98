/*
 * Sets a target of 120 frames a second on waking.
 */
#include "shell/init.h"

#include "platform/time/time.h"

namespace game {

void Init::Awake() {
  platform::Time::SetTargetFrameRate(120);
}

}  // namespace game
