#pragma once
// Our own notification service for a desktop without one. Channels and
// schedules live in the key-value store, so the next launch sees what this
// one registered and scheduled, under two keys of its own, each one JSON
// text:
//
//   kChannelsKey  [{"id", "name", "description", "importance"}, ...]
//   kScheduleKey  [{"id", "channel", "title", "text", "fire", "repeat",
//                   "smallIcon", "largeIcon", "autoCancel"}, ...]
//
// "fire" is when the notification is next due, in seconds since 1970 UTC,
// and "repeat" the seconds between showings (0: once). A value that cannot
// be read is logged and taken as empty (an entry that cannot be read, as
// missing), and the next write replaces it.
//
// A notification is due once the probe clock reaches its fire time. It is
// delivered once (a repeating one moves on to its next time after now,
// however many showings the game missed while closed), to the listeners
// of `delivered`, and, where the desktop has a notifier program, as a
// desktop notification too: the program is started with the title and the
// text as arguments of their own, never through a shell.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/local_notification_service.h"
#include "platform/services/wall_clock.h"

namespace platform {

struct HouseNotificationSettings {
  // Found on PATH (or a path); empty: notifications show in the game only.
  std::string notifierProgram = "notify-send";
};

class HouseNotificationService : public LocalNotificationService {
 public:
  static constexpr std::string_view kChannelsKey = "notification_channels";
  static constexpr std::string_view kScheduleKey = "notification_schedule";
  // Fire times past this (the end of the year 9999) are refused.
  static constexpr std::int64_t kLastFireTime = 253402300799;

  // No clock: the system's.
  explicit HouseNotificationService(std::shared_ptr<WallClock> clock = nullptr,
                                    HouseNotificationSettings settings = {});

  // May be changed at any time.
  HouseNotificationSettings settings;

  std::vector<NotificationChannel> GetNotificationChannels() override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  void CancelAllScheduledNotifications() override;
  int SendNotification(const LocalNotification& n, std::string_view channelId) override;
  std::vector<ScheduledNotification> scheduled() override;
  std::int64_t Now() const override { return clock_->Now(); }
  // A notifier is set and found.
  bool showsOnDesktop() const override;

  void Poll() override;

 private:
  void Load();
  void StoreChannels();
  void StoreSchedule();
  void ShowOnDesktop(const LocalNotification& n);
  std::optional<std::filesystem::path> Notifier() const;

  std::shared_ptr<WallClock> clock_;
  // The store's state, read at the first use (or frame): the store is open
  // by then.
  bool loaded_ = false;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> schedule_;
  bool notifierMissingLogged_ = false;
};

}  // namespace platform
