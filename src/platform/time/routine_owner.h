#pragma once
// Whoever routines belong to. The scheduler only tells owners apart; a
// running routine that awaits another starts it on its own owner, so the
// child ends when the owner's object goes away, as the parent does.
#include "platform/time/routine.h"

namespace platform {

class RoutineOwner {
 public:
  virtual RoutineHandle StartRoutine(Routine routine) = 0;

 protected:
  ~RoutineOwner() = default;
};

}  // namespace platform
