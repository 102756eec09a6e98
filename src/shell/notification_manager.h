#pragma once
// The popup that tells the player a mission was passed: the mission's name
// and the coins it paid, shown for a few seconds with its animation. Popups
// asked for while one is up wait their turn, so a check that passes several
// missions shows each of them, one after another. While a window is open
// they wait, and one that is up when a window opens gives way to it.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/popup_in_turn.h"

namespace game {

class NotificationManager : public PopupInTurn {
 public:
  /// The popup, set by the scene: children "text" and "Coins" with interface texts, and an
  /// animation with the clip "notification".
  platform::Ref<platform::GameObject> notification;
  /// The live manager, set when one is created; none after it goes.
  static platform::Ref<NotificationManager> instance;

  void Awake() override;
  std::string TypeName() const override { return "NotificationManager"; }

  // Shows text and amount on the popup now, or after the popups before it.
  void ShowNotification(const std::string& text, const std::string& amount);

  static void ResetShared();

 protected:
  platform::GameObject* popup() const override { return notification.get(); }
  void Put(const Lines& lines) override;
};

}  // namespace game
