/*
 * Derives the engine's time scale from a bitmask of holds and the workshop's time flag. Set
 * changes one bit and applies the result at once; Stop writes only the scale, so the next Apply
 * overwrites it.
 */
#include "base/game_clock.h"

#include "base/shared_values.h"
#include "platform/core/shared_state.h"
#include "platform/time/time.h"

namespace game {

std::uint8_t GameClock::holds_ = 0;

namespace {
const bool kRegistered = platform::SharedState::Register("GameClock", &GameClock::ResetShared);

constexpr std::uint8_t Bit(GameClock::Hold h) {
  return static_cast<std::uint8_t>(h);
}

// A stroke's stop is outright; a window's leaves the interface's own
// game-time waits creeping on, ten times faster than the workshop's stop.
constexpr float kStrokeStop = 0.0f;
constexpr float kWindowStop = 0.001f;
}  // namespace

void GameClock::ResetShared() {
  holds_ = 0;
}

void GameClock::Set(Hold what, bool held) {
  if (held)
    holds_ = static_cast<std::uint8_t>(holds_ | Bit(what));
  else
    holds_ = static_cast<std::uint8_t>(holds_ & ~Bit(what));
  Apply();
}

bool GameClock::Holds(Hold what) {
  return (holds_ & Bit(what)) != 0;
}

float GameClock::Scale() {
  return MassiveShared::time && holds_ == 0 ? kRunning : kStopped;
}

void GameClock::Apply() {
  platform::Time::SetTimeScale(Scale());
}

void GameClock::SceneBegins() {
  // The scale is written directly because Apply would give kStopped while MassiveShared::time is
  // off.
  holds_ = 0;
  platform::Time::SetTimeScale(kRunning);
}

void GameClock::Stop(Brief why) {
  platform::Time::SetTimeScale(why == Brief::kStroke ? kStrokeStop : kWindowStop);
}

bool GameClock::Stopped() {
  // Reads the engine's scale, not holds_, so brief stops count too: 0.001 is below 0.01.
  return platform::Time::timeScale() < kStoppedBelow;
}

}  // namespace game
