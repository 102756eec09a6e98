#include "shell/pause.h"

#include "base/run_end.h"
#include "base/shared_values.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
constexpr float kPausedScale = 0.0001f;

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

bool Pause::Covered() const {
  const platform::EventSystem* events = platform::EventSystem::current();
  const auto* place = resume ? resume->GetComponent<platform::RectTransform>() : nullptr;
  if (!events || !place || !resume->activeInHierarchy()) return false;
  // What a press on the resume control would reach: the control, or a panel
  // drawn over it.
  const platform::GameObject* top = events->RaycastTop(place->centerOnScreen());
  for (const platform::Transform* at = top ? top->transform() : nullptr; at; at = at->parent())
    if (at->gameObject() == resume.get()) return false;
  return true;
}

void Pause::Paus() {
  if (GameOverShared::g && GameOverShared::g->isGameOver) return;
  Show(pause, true);
  if (Covered()) {
    Show(pause, false);
    return;
  }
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
