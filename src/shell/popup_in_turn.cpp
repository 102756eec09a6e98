#include "shell/popup_in_turn.h"

#include <utility>

#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "shell/top_window.h"

namespace game {

void PopupInTurn::OnEnable() {
  // Popups asked for while the behaviour was away still come.
  if (!queue_.empty() && !running_) StartRoutine(ShowInTurn());
}

void PopupInTurn::OnDisable() {
  // Its routine ended with the object; the popup it had up goes with it.
  running_ = false;
  onScreen_ = false;
  if (platform::GameObject* p = popup()) p->SetActive(false);
}

bool PopupInTurn::Held() const {
  // Over an open window a popup would hide its cross.
  return TopWindow::AnyShown();
}

void PopupInTurn::Show(Lines lines) {
  queue_.push_back(std::move(lines));
  if (!running_ && isActiveAndEnabled()) StartRoutine(ShowInTurn());
}

platform::Routine PopupInTurn::ShowInTurn() {
  running_ = true;
  const auto held = [this] { return Held(); };
  while (!queue_.empty() && popup()) {
    if (Held()) co_await platform::WaitWhile(held);
    if (queue_.empty() || !popup()) break;
    const Lines lines = queue_.front();
    queue_.pop_front();
    Put(lines);
    popup()->SetActive(true);
    onScreen_ = true;
    if (auto* anim = popup()->GetComponent<platform::Animation>()) {
      anim->Stop();
      anim->Play(kClip);
    }
    const float until = platform::Time::realtimeSinceStartup() + kShowSeconds;
    co_await platform::WaitUntil(
        [this, until] { return Held() || platform::Time::realtimeSinceStartup() >= until; });
    onScreen_ = false;
    if (!Held() || !popup()) continue;
    // It gives way, and comes back whole once nothing holds it.
    popup()->SetActive(false);
    queue_.push_front(lines);
  }
  if (platform::GameObject* p = popup()) p->SetActive(false);
  onScreen_ = false;
  running_ = false;
}

}  // namespace game
