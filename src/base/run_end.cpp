/*
 * Defines the two shared handles with their reset hooks, registered by name during static
 * initialisation, and ends a run through the game-over handle only if one is set and not already
 * ending.
 */
#include "base/run_end.h"

#include "platform/core/shared_state.h"

namespace game {

platform::Ref<GameOverShared> GameOverShared::g;
platform::Ref<IdleShared> IdleShared::instance;

namespace {
const bool kGameOver = platform::SharedState::Register("Game_over", &GameOverShared::ResetShared);
const bool kIdle = platform::SharedState::Register("idle", &IdleShared::ResetShared);
}  // namespace

void GameOverShared::EndRunOnce() {
  if (GameOverShared* over = g.get(); over && !over->isGameOver) over->Game_ov();
}

void GameOverShared::ResetShared() {
  g = nullptr;
}

void IdleShared::ResetShared() {
  instance = nullptr;
}

}  // namespace game
