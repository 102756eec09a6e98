/*
 * The delay is read once, in Start, so `time` must be set before then.
 */
#include "endless/time_destroy.h"

#include "platform/core/game_object.h"

namespace game {

void Time_destroy::Start() {
  platform::Destroy(gameObject(), time);
}

}  // namespace game
