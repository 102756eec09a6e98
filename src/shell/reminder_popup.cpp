#include "shell/reminder_popup.h"

#include "platform/services/application.h"
#include "platform/ui/font_library.h"
#include "shell/notification_manager.h"

namespace game {

void ReminderPopup::Awake() {
  if (notification) notification->SetActive(false);
}

void ReminderPopup::Start() {
  // Listening from the first Start on, not from the scene's building: a
  // reminder that fell due while the game was closed is delivered at the
  // launch's first frame, and the player who just opened the game needs no
  // reminder to come back (the launch cancels it besides).
  platform::LocalNotificationService::Current().delivered.Add(
      [this](const platform::ScheduledNotification& s) { Delivered(s); }, this);
}

void ReminderPopup::Delivered(const platform::ScheduledNotification& s) {
  if (platform::LocalNotificationService::Current().showsOnDesktop()) return;
  // A window that only lost focus for a moment hears no pause or resume, so
  // the reminder set as it left is still pending when it falls due: the
  // player is playing, and nobody needs to be asked to come back.
  if (platform::Application::isFocused() && !platform::Application::isPaused()) return;
  Show({s.notification.title, s.notification.text});
}

void ReminderPopup::Put(const Lines& lines) {
  // The reminder's pictographs are for the device's notifier; the game's
  // font has none of them and would draw boxes in their place.
  if (platform::Text* t = heading.get()) t->text = platform::FontLibrary::Drawable(lines.first);
  if (platform::Text* t = text.get()) t->text = platform::FontLibrary::Drawable(lines.second);
}

bool ReminderPopup::Held() const {
  const NotificationManager* missions = NotificationManager::instance.get();
  return PopupInTurn::Held() || !platform::Application::isFocused() ||
         platform::Application::isPaused() || (missions && missions->showing());
}

}  // namespace game
