/*
 * Passes an effect number on to the installed player, and drops it when there is no player or when
 * stop is set and the number is not kGameOver.
 */
#include "base/sound_effects.h"

#include "platform/core/shared_state.h"

namespace game {

bool SoundEffects::stop = false;
std::function<void(int)> SoundEffects::player;

namespace {
const bool kRegistered = platform::SharedState::Register("PlaySfx", &SoundEffects::ResetShared);
}  // namespace

void SoundEffects::Play(int number) {
  if (!player) return;
  if (stop && number != kGameOver) return;
  player(number);
}

void SoundEffects::ResetShared() {
  stop = false;
  player = nullptr;
}

}  // namespace game
