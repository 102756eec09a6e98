/*
 * Supplies the popup and its texts to the queue in PopupInTurn: ShowNotification hands over two
 * strings, and the base class calls Put with them when their turn comes.
 */
#include "shell/notification_manager.h"

#include "base/label.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/core/transform.h"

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

void NotificationManager::ShowNotification(const std::string& text, const std::string& amount) {
  // Stopped before queueing, since the base loop does not run without a popup and the lines would
  // stay waiting.
  if (!notification) {
    platform::Debug::LogWarning("NotificationManager: no popup to show '" + text + "' on");
    return;
  }
  Show({text, amount});
}

void NotificationManager::Put(const Lines& lines) {
  // Needs no null check, as ShowInTurn tests popup() just before calling Put.
  platform::Transform* p = notification->transform();
  if (platform::Transform* t = p->Find("text")) SetLabel(t->gameObject(), lines.first);
  if (platform::Transform* t = p->Find("Coins")) SetLabel(t->gameObject(), lines.second);
}

}  // namespace game
