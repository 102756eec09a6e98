#include "shell/notification_manager.h"

#include "base/label.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/core/transform.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "shell/top_window.h"

namespace game {

platform::Ref<NotificationManager> NotificationManager::instance;

namespace {
const bool kRegistered =
    platform::SharedState::Register("NotificationManager", &NotificationManager::ResetShared);
}  // namespace

void NotificationManager::ResetShared() {
  instance = nullptr;
}

void NotificationManager::Awake() {
  instance = this;
  if (notification) notification->SetActive(false);
}

void NotificationManager::OnEnable() {
  // Popups asked for while the manager was away still come.
  if (!queue_.empty() && !showing_) StartRoutine(ShowInTurn());
}

void NotificationManager::OnDisable() {
  // Its routine ended with the object; the popup it had up goes with it.
  showing_ = false;
  if (notification) notification->SetActive(false);
}

void NotificationManager::ShowNotification(const std::string& text, const std::string& amount) {
  if (!notification) {
    platform::Debug::LogWarning("NotificationManager: no popup to show '" + text + "' on");
    return;
  }
  queue_.push_back({text, amount});
  if (!showing_ && isActiveAndEnabled()) StartRoutine(ShowInTurn());
}

void NotificationManager::Put(const Popup& p) {
  platform::Transform* popup = notification->transform();
  if (platform::Transform* t = popup->Find("text")) SetLabel(t->gameObject(), p.text);
  if (platform::Transform* t = popup->Find("Coins")) SetLabel(t->gameObject(), p.amount);
  notification->SetActive(true);
  if (auto* anim = notification->GetComponent<platform::Animation>()) {
    anim->Stop();
    anim->Play("notification");
  }
}

platform::Routine NotificationManager::ShowInTurn() {
  showing_ = true;
  while (!queue_.empty() && notification) {
    // Over an open window a popup would hide its cross: it waits until the
    // window is closed.
    if (TopWindow::AnyShown()) co_await platform::WaitWhile(&TopWindow::AnyShown);
    if (queue_.empty() || !notification) break;
    const Popup p = queue_.front();
    queue_.pop_front();
    Put(p);
    const float until = platform::Time::realtimeSinceStartup() + kShowSeconds;
    co_await platform::WaitUntil([until] {
      return TopWindow::AnyShown() || platform::Time::realtimeSinceStartup() >= until;
    });
    if (!TopWindow::AnyShown() || !notification) continue;
    // A window opened under it: it gives way, and comes back whole once the
    // window is closed.
    notification->SetActive(false);
    queue_.push_front(p);
  }
  if (notification) notification->SetActive(false);
  showing_ = false;
}

}  // namespace game
