#include "shell/notificaton_controller.h"

#include "platform/core/debug.h"
#include "platform/math/random.h"
#include "platform/storage/store_batch.h"

namespace game {

using platform::LocalNotificationService;

std::vector<std::string> NotificatonController::DefaultNotifications() {
  return {
      "🛴 Your Drivers are waiting for you! 🚲",
      "💎💎💎 Your Gem Factory is waiting for you.",
      "🛴 You have collected enough gems to upgrade! 🚲",
      "🛴 Many new upgrades available. Come check it out! 🚲",
      "🛴 Level up now! Your factory produced enough 💎 to level up.",
  };
}

platform::NotificationChannel NotificatonController::Channel() {
  return {CHANNEL_ID, "Important", "Generic notifications", platform::NotificationImportance::High};
}

void NotificatonController::Start() {
  LocalNotificationService& service = LocalNotificationService::Current();
  // A channel already there means the game ran here before and may have
  // left a reminder pending.
  if (!service.GetNotificationChannels().empty())
    service.CancelAllScheduledNotifications();
  else
    service.RegisterNotificationChannel(Channel());
}

void NotificatonController::OnApplicationFocus(bool focused) {
  isPause = !focused;
  if (!focused) SendNotification();
}

void NotificatonController::OnApplicationPause(bool /*paused*/) {
  // Phones differ in whether focus or the background is reported first;
  // only the focus says whether the player is away.
  if (isPause)
    SendNotification();
  else
    LocalNotificationService::Current().CancelAllScheduledNotifications();
}

void NotificatonController::OnApplicationQuit() {
  SendNotification();
}

void NotificatonController::SendNotification() {
  LocalNotificationService& service = LocalNotificationService::Current();
  // The old reminder goes and the new one comes in one write.
  platform::StoreBatch batch("reminder");
  service.CancelAllScheduledNotifications();
  if (notifications.empty()) {
    // Nothing to say: better no reminder than a blank one.
    if (!emptyLogged_) platform::Debug::LogWarning("Notifications: no reminder texts; none is set");
    emptyLogged_ = true;
    return;
  }
  platform::LocalNotification n;
  n.title = title;
  n.text = notifications[platform::Random::Range(0, static_cast<int>(notifications.size()))];
  n.fireTime = service.Now() + kFirstDelay;
  n.repeatInterval = kRepeatInterval;
  n.smallIcon = "icon_1";
  n.largeIcon = "icon_0";
  n.autoCancel = true;
  service.SendNotification(n, CHANNEL_ID);
}

}  // namespace game
