/*
 * Keeps channels and scheduled notifications in memory, mirrors them to the key-value store as
 * JSON, and delivers what has come due. Calls that touch either list run Load first, and each
 * change writes the whole affected list back. The schedule stays sorted by fire time, which lets
 * Poll look at the front entry alone on a frame with nothing due. When something is due, Poll
 * stores the remaining schedule before it shows the notifications and tells the listeners.
 */
#include "platform/services/house_notification_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/debug.h"
#include "platform/services/child_process.h"
#include "platform/storage/player_prefs.h"

namespace platform {
namespace {

using nlohmann::json;

// A missing field and one of another type both read as empty. The type is checked first because
// get would throw on a mismatch.
std::string Str(const json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t Int(const json& o, const char* key, std::int64_t fallback) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

// Accepts 0, 2, 3 and 4, so 1 is refused although it lies inside the range. Stored numbers pass
// through here before they are cast to the enum.
bool ValidImportance(std::int64_t v) {
  return v == 0 || (v >= 2 && v <= 4);
}

// Both ends are inclusive. The upper bound also keeps the sums in NextAfter far from overflowing
// 64 bits.
bool ValidTimes(const LocalNotification& n) {
  return n.fireTime >= 0 && n.fireTime <= HouseNotificationService::kLastFireTime &&
         n.repeatInterval >= 0 && n.repeatInterval <= HouseNotificationService::kLastFireTime;
}

// The stored array under key; empty (with a log line) when it cannot be read.
json ReadArray(std::string_view key) {
  if (!PlayerPrefs::HasKey(key)) return json::array();
  const std::string text = PlayerPrefs::GetString(key);
  // With exceptions turned off, text that is not JSON gives a discarded value. That is no array,
  // so it takes the same path as valid JSON of the wrong shape.
  json v = json::parse(text, nullptr, false);
  if (v.is_array()) return v;
  Debug::LogWarning("Notifications: the stored " + std::string(key) +
                    " cannot be read; taken as empty ('" + text.substr(0, 40) + "')");
  return json::array();
}

void WriteArray(std::string_view key, const json& array) {
  // The texts are the game's own, but a stray byte must not stop the write.
  PlayerPrefs::SetString(key, array.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<NotificationChannel> ChannelFrom(const json& o) {
  if (!o.is_object()) return std::nullopt;
  NotificationChannel c{Str(o, "id"), Str(o, "name"), Str(o, "description")};
  const std::int64_t importance = Int(o, "importance", -1);
  if (c.id.empty() || !ValidImportance(importance)) return std::nullopt;
  c.importance = static_cast<NotificationImportance>(importance);
  return c;
}

std::optional<ScheduledNotification> ScheduledFrom(const json& o) {
  if (!o.is_object()) return std::nullopt;
  ScheduledNotification s;
  // Clamped while still 64 bits wide, so a huge stored id cannot wrap when narrowed. The top of 1
  // << 30 leaves room for the s.id + 1 in SendNotification, and a missing or negative id becomes
  // 0, which is refused below.
  s.id = static_cast<int>(std::clamp<std::int64_t>(Int(o, "id", 0), 0, 1 << 30));
  s.channel = Str(o, "channel");
  LocalNotification& n = s.notification;
  n.title = Str(o, "title");
  n.text = Str(o, "text");
  // The fallback of -1 fails ValidTimes, so an entry without a time is dropped instead of counting
  // as due at once.
  n.fireTime = Int(o, "fire", -1);
  n.repeatInterval = Int(o, "repeat", -1);
  n.smallIcon = Str(o, "smallIcon");
  n.largeIcon = Str(o, "largeIcon");
  const auto cancel = o.find("autoCancel");
  n.autoCancel = cancel != o.end() && cancel->is_boolean() && cancel->get<bool>();
  if (s.id <= 0 || s.channel.empty() || !ValidTimes(n)) return std::nullopt;
  return s;
}

// The sort is stable, so notifications with equal fire times keep the order they had.
void SortByFireTime(std::vector<ScheduledNotification>& schedule) {
  std::stable_sort(schedule.begin(), schedule.end(), [](const auto& a, const auto& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
}

// The first showing after now of a notification due at or before now.
std::int64_t NextAfter(const LocalNotification& n, std::int64_t now) {
  // Needs a repeatInterval above 0 and a fireTime no later than now. With a fire time of 100, a
  // repeat of 60 and now at 250, 150 / 60 + 1 gives 3 steps and the result is 280. At exactly 220
  // it is 280 as well, so the result is strictly after now.
  const std::int64_t missed = (now - n.fireTime) / n.repeatInterval + 1;
  return n.fireTime + missed * n.repeatInterval;
}

}  // namespace

HouseNotificationService::HouseNotificationService(std::shared_ptr<WallClock> clock,
                                                   HouseNotificationSettings s)
    : settings(std::move(s)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemWallClock>()) {}

// Reads the store once in the life of the service; after that the lists in memory are what counts.
// Dropped entries stay in the store until the next write of their list.
void HouseNotificationService::Load() {
  if (loaded_) return;
  loaded_ = true;
  int dropped = 0;
  for (const json& o : ReadArray(kChannelsKey)) {
    if (auto c = ChannelFrom(o))
      channels_.push_back(std::move(*c));
    else
      ++dropped;
  }
  for (const json& o : ReadArray(kScheduleKey)) {
    if (auto s = ScheduledFrom(o))
      schedule_.push_back(std::move(*s));
    else
      ++dropped;
  }
  if (dropped > 0)
    Debug::LogWarning("Notifications: " + std::to_string(dropped) +
                      " stored entries cannot be read and are dropped");
  // Stored order is not relied on: the early return in Poll and the search in SendNotification
  // both need the soonest entry first.
  SortByFireTime(schedule_);
}

void HouseNotificationService::StoreChannels() {
  json array = json::array();
  for (const NotificationChannel& c : channels_)
    array.push_back({{"id", c.id},
                     {"name", c.name},
                     {"description", c.description},
                     {"importance", static_cast<int>(c.importance)}});
  WriteArray(kChannelsKey, array);
}

void HouseNotificationService::StoreSchedule() {
  json array = json::array();
  for (const ScheduledNotification& s : schedule_) {
    const LocalNotification& n = s.notification;
    array.push_back({{"id", s.id},
                     {"channel", s.channel},
                     {"title", n.title},
                     {"text", n.text},
                     {"fire", n.fireTime},
                     {"repeat", n.repeatInterval},
                     {"smallIcon", n.smallIcon},
                     {"largeIcon", n.largeIcon},
                     {"autoCancel", n.autoCancel}});
  }
  WriteArray(kScheduleKey, array);
}

std::vector<NotificationChannel> HouseNotificationService::GetNotificationChannels() {
  Load();
  return channels_;
}

void HouseNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
  Load();
  if (channel.id.empty() || !ValidImportance(static_cast<int>(channel.importance))) {
    Debug::LogWarning("Notifications: a channel needs an id and an importance of 0, 2, 3 or 4; '" +
                      channel.id.substr(0, 40) + "' is not registered");
    return;
  }
  auto same = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
  // A channel registered again under the same id takes the old one's place in the list, so ids
  // registered here stay unique.
  if (same != channels_.end())
    *same = channel;
  else
    channels_.push_back(channel);
  StoreChannels();
}

void HouseNotificationService::CancelAllScheduledNotifications() {
  Load();
  if (schedule_.empty()) return;
  schedule_.clear();
  StoreSchedule();
}

int HouseNotificationService::SendNotification(const LocalNotification& n,
                                               std::string_view channelId) {
  Load();
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    Debug::LogWarning("Notifications: no channel '" + std::string(channelId.substr(0, 40)) +
                      "' is registered; the notification is not scheduled");
    return 0;
  }
  if (!ValidTimes(n)) {
    Debug::LogWarning("Notifications: a fire time of " + std::to_string(n.fireTime) +
                      " or a repeat of " + std::to_string(n.repeatInterval) +
                      " seconds is out of range; the notification is not scheduled");
    return 0;
  }
  // One above the highest id still waiting: with 3 and 7 scheduled the new one gets 8, with none
  // it gets 1. Ids are unique among waiting notifications only; once the highest has left the
  // schedule its number can be given out again. 0 is never given out, as it tells the caller that
  // nothing was scheduled.
  int id = 1;
  for (const ScheduledNotification& s : schedule_) id = std::max(id, s.id + 1);
  ScheduledNotification s{id, std::string(channelId), n};
  // Finds the first entry that fires later, so the new one goes behind those with the same time
  // and the list stays sorted without a full sort.
  const auto later = std::upper_bound(
      schedule_.begin(), schedule_.end(), n.fireTime,
      [](std::int64_t t, const ScheduledNotification& o) { return t < o.notification.fireTime; });
  schedule_.insert(later, std::move(s));
  StoreSchedule();
  return id;
}

std::vector<ScheduledNotification> HouseNotificationService::scheduled() {
  Load();
  return schedule_;
}

void HouseNotificationService::Poll() {
  Load();
  if (schedule_.empty()) return;
  const std::int64_t now = clock_->Now();
  if (schedule_.front().notification.fireTime > now) return;  // soonest first
  std::vector<ScheduledNotification> due;
  std::vector<ScheduledNotification> kept;
  for (ScheduledNotification& s : schedule_) {
    if (s.notification.fireTime > now) {
      kept.push_back(std::move(s));
      continue;
    }
    // Copied before the fire time moves on, so listeners see the time this showing was due and not
    // the next one.
    due.push_back(s);
    if (s.notification.repeatInterval > 0) {
      s.notification.fireTime = NextAfter(s.notification, now);
      kept.push_back(std::move(s));
    }
  }
  // Repeating entries kept their old position but have a new time, so the order must be restored.
  // With A due at 100 and moved to 280, and B waiting at 200, B has to come first.
  SortByFireTime(kept);
  schedule_ = std::move(kept);
  StoreSchedule();
  // Stored first: a listener that cancels or schedules works on the state
  // that follows these showings.
  for (const ScheduledNotification& s : due) {
    ShowOnDesktop(s.notification);
    delivered.Invoke(s);
  }
}

// Looked up again on each call, so a changed setting or a program installed while the game runs is
// picked up by the next notification.
std::optional<std::filesystem::path> HouseNotificationService::Notifier() const {
  if (settings.notifierProgram.empty()) return std::nullopt;
  return ChildProcess::Find(settings.notifierProgram);
}

bool HouseNotificationService::showsOnDesktop() const {
  return Notifier().has_value();
}

void HouseNotificationService::ShowOnDesktop(const LocalNotification& n) {
  if (settings.notifierProgram.empty()) return;
  const auto program = Notifier();
  if (!program) {
    // The flag is not cleared again, so a missing notifier is logged once per service and not for
    // each notification, even if the setting later names another missing program.
    if (!notifierMissingLogged_)
      Debug::Log("Notifications: no desktop notifier '" + settings.notifierProgram.substr(0, 80) +
                 "'; notifications show in the game only");
    notifierMissingLogged_ = true;
    return;
  }
  // "--" ends the options: a title that begins with '-' stays a title.
  std::string error;
  // A failed start is only logged; Poll still invokes delivered for this notification.
  if (!ChildProcess::Start(*program, {"--", n.title, n.text}, error))
    Debug::LogWarning("Notifications: the desktop notifier did not start: " + error);
}

}  // namespace platform
