#pragma once
// The reminder inside the game: a reminder that falls due while the game
// runs but the player is away from it, on a desktop with no notifier of its
// own, is shown on a popup with its title as the heading and its text under
// it, once the player is back. Where the desktop shows
// it, the game does not show it again: the player was told once, when it
// fell due, and a second telling on the way back in says nothing new.
//
// The popup waits while a window is open, while the game is not in front
// (nobody would see it go by) and while a passed mission's popup is up, in
// that one place; one that is up gives way to any of them and comes back
// whole afterwards.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/services/local_notification_service.h"
#include "platform/ui/text.h"
#include "shell/popup_in_turn.h"

namespace game {

class ReminderPopup : public PopupInTurn {
 public:
  /// The popup, set by the scene: hidden until a reminder shows, with an animation with the
  /// clip "notification".
  platform::Ref<platform::GameObject> notification;
  /// The popup's heading, set by the scene: the reminder's title goes there.
  platform::Ref<platform::Text> heading;
  /// The label under the heading, set by the scene: the reminder's text goes there.
  platform::Ref<platform::Text> text;

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "ReminderPopup"; }

 protected:
  platform::GameObject* popup() const override { return notification.get(); }
  void Put(const Lines& lines) override;
  bool Held() const override;

 private:
  void Delivered(const platform::ScheduledNotification& s);
};

}  // namespace game
