#include "platform/core/shared_state.h"

#include <vector>

#include "platform/math/random.h"

namespace platform {
namespace {

struct Entry {
  std::string owner;
  std::function<void()> reset;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

// Math sits below the core and cannot register here itself: its one
// program-wide sequence is reset on its behalf.
const bool kRandomRegistered = SharedState::Register("Random", &Random::ResetShared);

}  // namespace

bool SharedState::Register(std::string owner, std::function<void()> reset) {
  Registry().push_back({std::move(owner), std::move(reset)});
  return true;
}

void SharedState::ProgramStart() {
  for (const Entry& e : Registry()) e.reset();
}

std::size_t SharedState::Count() {
  return Registry().size();
}

}  // namespace platform
