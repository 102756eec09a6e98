#pragma once
// The reminder the device shows while the player is away: whenever the
// player leaves the game, a reminder with one of the texts, picked at
// random, is set for five minutes later and then every 24 hours; when the
// game is opened again, it is cancelled. Every scheduling cancels first, so
// at most one reminder is ever pending.
//
// The first launch on a device registers the game's channel; every later
// one finds it there and cancels the reminder left from the last time the
// player left.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/local_notification_service.h"

namespace game {

class NotificatonController : public platform::Behaviour {
 public:
  static constexpr const char* CHANNEL_ID = "notification_driver_id";
  std::string title = "Trundlix";
  std::vector<std::string> notifications = DefaultNotifications();
  // True after the application lost focus, false after it gained it.
  bool isPause = false;

  static constexpr std::int64_t kFirstDelay = 5 * 60;         // seconds
  static constexpr std::int64_t kRepeatInterval = 24 * 3600;  // seconds

  static std::vector<std::string> DefaultNotifications();
  // The channel the game registers.
  static platform::NotificationChannel Channel();

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  std::string TypeName() const override { return "NotificatonController"; }

  // Cancels every reminder this game has scheduled, then schedules a new one.
  void SendNotification();

 private:
  bool emptyLogged_ = false;
};

}  // namespace game
