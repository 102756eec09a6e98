/*
 * Checks new values for the time scale and the fixed step, and keeps the old value with a warning
 * when one is refused.
 */
#include "platform/time/time.h"

#include <cmath>
#include <string>

#include "platform/time/time_log.h"

namespace platform {

Time::State Time::s_;

void Time::SetTimeScale(float scale) {
  // The negated comparison also refuses NaN; a scale of 0 is accepted.
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    TimeLogWarning("time scale " + std::to_string(scale) + " refused; it stays " +
                   std::to_string(s_.timeScale));
    return;
  }
  s_.timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0.0001f) || std::isinf(step)) {
    TimeLogWarning("fixed step " + std::to_string(step) + " refused");
    return;
  }
  s_.fixedDeltaTime = step;
}

}  // namespace platform
