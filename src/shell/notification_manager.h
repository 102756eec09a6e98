#pragma once
// The popup that tells the player a mission was passed: the mission's name
// and the coins it paid, shown for a few seconds with its animation. Popups
// asked for while one is up wait their turn, so a check that passes several
// missions shows each of them, one after another. While a window is open
// they wait, and one that is up when a window opens gives way to it.
#include <deque>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace game {

class NotificationManager : public platform::Behaviour {
 public:
  /// The popup, set by the scene: children "text" and "Coins" with interface texts, and an
  /// animation with the clip "notification".
  platform::Ref<platform::GameObject> notification;
  /// The live manager, set when one is created; none after it goes.
  static platform::Ref<NotificationManager> instance;

  // How long one popup stays, in real time: the game is often stopped while
  // the player builds.
  static constexpr float kShowSeconds = 2.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "NotificationManager"; }

  // Shows text and amount on the popup now, or after the popups before it.
  void ShowNotification(const std::string& text, const std::string& amount);
  // Popups still waiting, the one on screen not counted.
  int waiting() const { return static_cast<int>(queue_.size()); }

  static void ResetShared();

 private:
  struct Popup {
    std::string text;
    std::string amount;
  };
  platform::Routine ShowInTurn();
  void Put(const Popup& p);

  std::deque<Popup> queue_;
  bool showing_ = false;
};

}  // namespace game
