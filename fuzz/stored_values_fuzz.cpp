// The stored values as a scene reads them. An input is a store, one entry a
// line: `KEY i|f|s VALUE` (an int, a float such as nan or 1e39, a string),
// and a line `scene i N` for the play scene that reads them (3, 4 or 5;
// the workshop when there is none). Any key may hold any type and any value;
// the typed reads, the scene's start and the notification service's stored
// channels and schedules must cope with all of them.
#include <charconv>
#include <cstdlib>

#include "base/stored_preferences.h"
#include "fuzz_support.h"
#include "platform/services/house_notification_service.h"

namespace {

using game::StoredPreferences;

int Scene(std::string_view word) {
  for (int n : {3, 4, 5})
    if (word == std::to_string(n)) return n;
  return 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::ProgramRun run;
  platform::PlayerPrefs::UseInMemory();
  std::vector<std::string> keys;
  int scene = 5;
  std::string_view rest = fuzzing::Text(data, size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b == std::string_view::npos) continue;
    const std::string key(line.substr(0, a));
    const std::string_view type = line.substr(a + 1, b - a - 1);
    const std::string value(line.substr(b + 1));
    if (key == "scene") {
      scene = Scene(value);
    } else if (type == "i") {
      long long n = 0;
      std::from_chars(value.data(), value.data() + value.size(), n);
      platform::PlayerPrefs::SetInt(key, static_cast<int>(n));
    } else if (type == "f") {
      platform::PlayerPrefs::SetFloat(key, std::strtof(value.c_str(), nullptr));
    } else if (type == "s") {
      platform::PlayerPrefs::SetString(key, value);
    }
    keys.push_back(key);
  }
  for (const std::string& key : keys) {
    StoredPreferences::GetInt(key);
    StoredPreferences::GetFloat(key);
    StoredPreferences::GetString(key);
  }
  StoredPreferences::LevOld();
  StoredPreferences::SliderPos();
  StoredPreferences::GetBackgroundColour();
  KRAYLO_FUZZ_CHECK(run.Engine().LoadSceneNow(scene), "the scene did not load");
  run.Step();
  run.Step();
  // Far enough ahead that everything stored falls due; no desktop notifier.
  platform::HouseNotificationService notifications(
      std::make_shared<platform::SettableWallClock>(
          platform::HouseNotificationService::kLastFireTime),
      platform::HouseNotificationSettings{""});
  notifications.GetNotificationChannels();
  notifications.Poll();
  // What fell due was shown: only repeating ones stay, moved on past now.
  for (const platform::ScheduledNotification& n : notifications.scheduled())
    KRAYLO_FUZZ_CHECK(
        n.notification.repeatInterval > 0 && n.notification.fireTime > notifications.Now(),
        "a notification due now is still waiting");
  return 0;
}
