/*
 * Counts writes and decides whether each may go ahead, from one shared state that a registered
 * callback puts back to its defaults.
 */
#include "platform/storage/write_gate.h"

#include "platform/core/shared_state.h"

namespace platform {
namespace {

struct GateState {
  int left = -1;  // writes still let through; negative: all
  int passed = 0;
  bool stopped = false;
};

GateState& State() {
  static GateState state;
  return state;
}

const bool kRegistered = SharedState::Register("WriteGate", [] { State() = GateState{}; });

}  // namespace

bool WriteGate::Pass() {
  GateState& s = State();
  if (s.left == 0) {
    s.stopped = true;
    return false;
  }
  // After StopAfter(2), left goes 2, 1, 0 and the third Pass is refused; a negative left is never
  // counted down.
  if (s.left > 0) --s.left;
  ++s.passed;
  return true;
}

void WriteGate::StopAfter(int writes) {
  GateState& s = State();
  s.left = writes < 0 ? -1 : writes;
  s.stopped = false;
}

bool WriteGate::Stopped() {
  return State().stopped;
}

int WriteGate::Passed() {
  return State().passed;
}

}  // namespace platform
