/*
 * Slows game time to a thousandth of its normal rate.
 */
#include "shell/timeskale.h"

#include "platform/time/time.h"

namespace game {

void Timeskale::Stop() {
  platform::Time::SetTimeScale(0.001f);
}

}  // namespace game
