#include "shell/pause.h"

#include "base/game_clock.h"
#include "base/run_end.h"
#include "base/shared_values.h"

namespace game {

namespace {
void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

bool Pause::RunEnded() const {
  if (GameOverShared::g && GameOverShared::g->isGameOver) return true;
  for (const auto& panel : endPanels)
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

void Pause::Paus() {
  if (RunEnded()) return;
  Show(pause, true);
  // While building, time is stopped already; there is nothing to freeze.
  if (!MassiveShared::play) return;
  Show(ex, false);
  MassiveShared::time = false;
  GameClock::Set(GameClock::Hold::kPaused, true);
}

void Pause::Resume() {
  Show(pause, false);
  // The menu has gone, whatever else still holds the game; a game over that
  // holds it keeps it held.
  if (!MassiveShared::play) {
    if (GameClock::Holds(GameClock::Hold::kPaused)) GameClock::Set(GameClock::Hold::kPaused, false);
    return;
  }
  Show(ex, true);
  MassiveShared::time = true;
  GameClock::Set(GameClock::Hold::kPaused, false);
}

}  // namespace game
