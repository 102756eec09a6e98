/*
 * Logs and counts broken scene references, and aborts in debug builds unless a Tolerate object is
 * alive.
 */
#include "platform/core/scene_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/debug.h"

namespace platform {

namespace {
int tolerated = 0;
int broken = 0;
}  // namespace

bool SceneCheck::Strict() {
#ifdef NDEBUG
  return false;
#else
  return tolerated == 0;
#endif
}

void SceneCheck::Broken(std::string_view message, const char* file, int line) {
  ++broken;
  Debug::LogError(message);
  if (!Strict()) return;
  // The view need not end in a null, so its length is passed along.
  std::fprintf(stderr, "%s:%d: scene reference missing: %.*s\n", file, line,
               static_cast<int>(message.size()), message.data());
  std::abort();
}

// The total so far is the baseline, so nested objects each count from their own start.
SceneCheck::Tolerate::Tolerate() : before_(broken) {
  ++tolerated;
}

SceneCheck::Tolerate::~Tolerate() {
  --tolerated;
}

int SceneCheck::Tolerate::count() const {
  return broken - before_;
}

}  // namespace platform
