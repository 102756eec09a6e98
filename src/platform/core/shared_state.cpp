#include "platform/core/shared_state.h"

#include <vector>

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

}  // namespace

bool SharedState::Register(std::string owner, std::function<void()> reset) {
  Registry().push_back({std::move(owner), std::move(reset)});
  return true;
}

void SharedState::ProgramStart() {
  for (const Entry& e : Registry()) e.reset();
}

std::size_t SharedState::Count() { return Registry().size(); }

}  // namespace platform
