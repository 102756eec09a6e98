#include "shell/pause.h"

#include "platform/time/time.h"
#include "workshop/massive.h"

namespace game {

namespace {
constexpr float kPausedScale = 0.0001f;

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void Pause::Paus() {
  Show(pause, true);
  // While building, time is stopped already; there is nothing to freeze.
  if (!Massive::play) return;
  Show(ex, false);
  platform::Time::SetTimeScale(kPausedScale);
  Massive::time = false;
}

void Pause::Resume() {
  Show(pause, false);
  if (!Massive::play) return;
  Show(ex, true);
  platform::Time::SetTimeScale(1.0f);
  Massive::time = true;
}

}  // namespace game
