/*
 * Reads the system clock, cut down to whole seconds since its epoch.
 */
#include "platform/services/wall_clock.h"

#include <chrono>

namespace platform {

std::int64_t SystemWallClock::Now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace platform
