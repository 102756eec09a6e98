/*
 * Keeps a single Settings object, built on first use, which current() hands out by reference and
 * ResetShared() overwrites with a default-built one.
 */
#include "base/settings.h"

#include "platform/core/shared_state.h"

namespace game {
namespace {

Settings& Live() {
  static Settings settings;
  return settings;
}

const bool kRegistered = platform::SharedState::Register("Settings", &Settings::ResetShared);

}  // namespace

Settings& Settings::current() {
  return Live();
}

void Settings::ResetShared() {
  Live() = Settings{};
}

}  // namespace game
