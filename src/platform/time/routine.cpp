#include "platform/time/routine.h"

#include <exception>
#include <string>

#include "platform/time/routine_owner.h"
#include "platform/time/time_log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  // Nothing is thrown across behaviours: the routine ends, the game goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    TimeLogError(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    TimeLogError("routine ended by an exception");
  }
  finished = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  RoutineOwner* owner = parent.promise().owner;
  if (!owner) return false;
  const RoutineHandle child = owner->StartRoutine(std::move(*this));
  // A child that finished at once lets the parent go on without a frame's
  // delay.
  if (!child) return false;
  WaitSpec w;
  w.kind = WaitKind::Routine;
  w.routine = child.id;
  parent.promise().wait = std::move(w);
  return true;
}

}  // namespace platform
