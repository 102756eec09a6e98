#pragma once
// Notifications the device shows at a set time, even while the game is
// closed: the game registers a channel for them once, schedules them on it,
// and cancels what it scheduled when the player is back. A notification
// that falls due while the game runs is delivered at the start of a frame
// (the Poll moment), to the listeners of `delivered`, which show it inside
// the game. The first use brings our own stand-in into the engine; tests
// install one with their own clock and settings.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/service_event.h"

namespace platform {

class Engine;

// How strongly the device announces a channel's notifications.
enum class NotificationImportance : int { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
  std::string title;
  std::string text;
  // Seconds since 1970-01-01 00:00 UTC on the device's clock (WallClock).
  std::int64_t fireTime = 0;
  // Seconds from one showing to the next; 0: shown once.
  std::int64_t repeatInterval = 0;
  // Pictures of the application package, by name.
  std::string smallIcon;
  std::string largeIcon;
  // Taken off the device's list when the player taps it.
  bool autoCancel = false;
  bool operator==(const LocalNotification&) const = default;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;  // fireTime: when it is next due
};

class LocalNotificationService : public EngineSystem {
 public:
  // The running engine's service; the first use adds our stand-in with its
  // usual settings. Without an engine, a spare one.
  static LocalNotificationService& Current();
  // Puts service into the engine in place of the one there.
  static LocalNotificationService& Install(Engine& engine,
                                           std::unique_ptr<LocalNotificationService> service);

  // Called with each notification as it falls due while the game runs.
  ServiceEvent<const ScheduledNotification&> delivered;

  virtual std::vector<NotificationChannel> GetNotificationChannels() = 0;
  // Registers the channel, or updates the one with its id.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  // Schedules n on a registered channel; returns its id (above 0), or 0
  // (with a log line) when the channel is unknown or n cannot be scheduled.
  virtual int SendNotification(const LocalNotification& n, std::string_view channelId) = 0;
  // What is scheduled, soonest first.
  virtual std::vector<ScheduledNotification> scheduled() = 0;
  // The device's clock, the one fire times are read on.
  virtual std::int64_t Now() const = 0;
  // Whether a notification that falls due while the game runs is shown by
  // the desktop too (true) or only by the listeners of `delivered` (false).
  virtual bool showsOnDesktop() const { return false; }

  // After input, as the other services.
  int order() const override { return 60; }
};

}  // namespace platform
