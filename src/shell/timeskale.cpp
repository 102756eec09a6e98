/*
 * Passes Stop on to the shared game clock, as its window kind.
 */
#include "shell/timeskale.h"

#include "base/game_clock.h"

namespace game {

void Timeskale::Stop() {
  GameClock::Stop(GameClock::Brief::kWindow);
}

}  // namespace game
