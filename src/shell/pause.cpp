#include "shell/pause.h"

#include "base/run_end.h"
#include "base/shared_values.h"
#include "platform/time/time.h"

namespace game {

namespace {
constexpr float kPausedScale = 0.0001f;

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
  platform::Time::SetTimeScale(kPausedScale);
  MassiveShared::time = false;
}

void Pause::Resume() {
  Show(pause, false);
  if (!MassiveShared::play) return;
  Show(ex, true);
  platform::Time::SetTimeScale(1.0f);
  MassiveShared::time = true;
}

}  // namespace game
