// Our notification service: channels and schedules that outlive a restart,
// delivery when a schedule falls due (once, then once per repeat), stored
// state that cannot be read, and the desktop notifier's arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/services/child_process.h"
#include "platform/services/house_notification_service.h"
#include "platform/storage/player_prefs.h"

namespace {

using namespace platform;
using testing_support::LogContains;

constexpr std::int64_t kDay = 24 * 3600;

const NotificationChannel kChannel{"reminders", "Important", "Generic notifications",
                                   NotificationImportance::High};

LocalNotification Reminder(std::int64_t fireTime, std::int64_t repeat = kDay) {
  return {"Title", "Come back", fireTime, repeat, "icon_1", "icon_0", true};
}

class LocalNotificationTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    clock = std::make_shared<SettableWallClock>();
    Restart();
  }
  // A new service over the same store, as the next launch has.
  void Restart(HouseNotificationSettings settings = {""}) {
    service = &static_cast<HouseNotificationService&>(LocalNotificationService::Install(
        *engine, std::make_unique<HouseNotificationService>(clock, settings)));
    service->delivered.Add([this](const ScheduledNotification& s) { shown.push_back(s); });
  }
  // Moves the device's clock, then runs a frame.
  void After(std::int64_t seconds) {
    clock->Advance(seconds);
    Step();
  }

  std::shared_ptr<SettableWallClock> clock;
  HouseNotificationService* service = nullptr;
  std::vector<ScheduledNotification> shown;
};

TEST_F(LocalNotificationTest, ChannelsAndSchedulesOutliveARestart) {
  service->RegisterNotificationChannel(kChannel);
  const int id = service->SendNotification(Reminder(clock->Now() + 300), kChannel.id);
  ASSERT_GT(id, 0);
  Restart();
  EXPECT_EQ(service->GetNotificationChannels(), std::vector<NotificationChannel>{kChannel});
  const std::vector<ScheduledNotification> pending = service->scheduled();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, id);
  EXPECT_EQ(pending[0].channel, kChannel.id);
  EXPECT_EQ(pending[0].notification, Reminder(clock->Now() + 300));

  // Registering the channel again updates it rather than adding a second.
  NotificationChannel renamed = kChannel;
  renamed.name = "Reminders";
  service->RegisterNotificationChannel(renamed);
  service->CancelAllScheduledNotifications();
  Restart();
  EXPECT_EQ(service->GetNotificationChannels(), std::vector<NotificationChannel>{renamed});
  EXPECT_TRUE(service->scheduled().empty());
}

TEST_F(LocalNotificationTest, ADueReminderIsDeliveredOnceThenOncePerRepeat) {
  service->RegisterNotificationChannel(kChannel);
  service->SendNotification(Reminder(clock->Now() + 300), kChannel.id);
  After(299);
  EXPECT_TRUE(shown.empty()) << "a second early";
  After(1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].notification.text, "Come back");
  Steps(10);
  After(kDay - 1);
  EXPECT_EQ(shown.size(), 1u) << "shown once per due time";

  // The next showing is stored: a restart shows nothing again, and just
  // before the next showing still shows it.
  Restart();
  Step();
  EXPECT_EQ(shown.size(), 1u);
  After(1);
  EXPECT_EQ(shown.size(), 2u);

  // Days away from the game bring one showing, not one per missed day, and
  // the one after falls on the day's rhythm again.
  After(3 * kDay + 50);
  EXPECT_EQ(shown.size(), 3u);
  ASSERT_EQ(service->scheduled().size(), 1u);
  EXPECT_EQ(service->scheduled()[0].notification.fireTime, clock->Now() - 50 + kDay);

  // Shown once and gone when it does not repeat.
  service->CancelAllScheduledNotifications();
  service->SendNotification(Reminder(clock->Now() + 10, 0), kChannel.id);
  After(10);
  After(kDay);
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_TRUE(service->scheduled().empty());
}

TEST_F(LocalNotificationTest, RefusesWhatCannotBeScheduled) {
  EXPECT_EQ(service->SendNotification(Reminder(clock->Now()), kChannel.id), 0);
  EXPECT_TRUE(LogContains("no channel 'reminders' is registered"));
  service->RegisterNotificationChannel(kChannel);
  for (const LocalNotification& bad : {Reminder(-1), Reminder(clock->Now(), -5),
                                       Reminder(HouseNotificationService::kLastFireTime + 1)})
    EXPECT_EQ(service->SendNotification(bad, kChannel.id), 0) << bad.fireTime;
  EXPECT_TRUE(LogContains("out of range"));
  EXPECT_TRUE(service->scheduled().empty());
  service->RegisterNotificationChannel({"", "Nameless", "", NotificationImportance::High});
  service->RegisterNotificationChannel({"odd", "Odd", "", NotificationImportance{1}});
  EXPECT_EQ(service->GetNotificationChannels().size(), 1u);
}

TEST_F(LocalNotificationTest, StoredStateThatCannotBeReadIsTakenAsEmptyAndReplaced) {
  struct Case {
    const char* channels;
    const char* schedule;
    std::size_t channelsKept;
    std::size_t scheduleKept;
  };
  const Case cases[] = {
      {"not json", "{\"an\": \"object\"}", 0, 0},
      // One good entry beside entries missing a field or out of range.
      {R"([{"id":"a","name":"A","description":"","importance":4},{"id":"b","importance":1},7])",
       R"([{"id":1,"channel":"a","fire":10,"repeat":0},{"id":2,"channel":"a","fire":-3,"repeat":0},
           {"id":3,"fire":10,"repeat":0},{"id":"4","channel":"a","fire":10,"repeat":0}])",
       1, 1},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString(HouseNotificationService::kChannelsKey, c.channels);
    PlayerPrefs::SetString(HouseNotificationService::kScheduleKey, c.schedule);
    Restart();
    EXPECT_EQ(service->GetNotificationChannels().size(), c.channelsKept) << c.channels;
    EXPECT_EQ(service->scheduled().size(), c.scheduleKept) << c.schedule;
  }
  EXPECT_TRUE(LogContains("cannot be read"));
  // The next write stores the state in full again.
  service->RegisterNotificationChannel(kChannel);
  service->SendNotification(Reminder(clock->Now() + 60), kChannel.id);
  Restart();
  EXPECT_EQ(service->GetNotificationChannels().size(), 2u);
  EXPECT_EQ(service->scheduled().size(), 2u);
}

// Every argument the notifier was started with, in order.
std::vector<std::string> ReadArguments(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> args;
  for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
  return args;
}

TEST_F(LocalNotificationTest, DesktopNotifierGetsTitleAndTextAsArgumentsOfTheirOwn) {
  const std::filesystem::path script = dataDir / "notifier";
  const std::filesystem::path out = dataDir / "argv";
  {
    std::ofstream f(script);
    f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" << out.string() << "'; done\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Restart({script.string()});
  service->RegisterNotificationChannel(kChannel);
  LocalNotification n = Reminder(clock->Now() + 1);
  n.title = "-t 1 $(touch " + (dataDir / "ran").string() + ")";
  n.text = "it's \"on\"; echo `id` | cat > x && exit\n🛴";
  service->SendNotification(n, kChannel.id);
  After(1);
  ASSERT_EQ(shown.size(), 1u) << "shown in the game as well";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ChildProcess::running() > 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(ChildProcess::running(), 0) << "the notifier did not end";
  EXPECT_EQ(ReadArguments(out), (std::vector<std::string>{"--", n.title, n.text}));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "ran")) << "nothing was run by a shell";

  // No notifier there: the game still shows it, and says so once.
  Restart({(dataDir / "missing").string()});
  service->SendNotification(Reminder(clock->Now() + 1), kChannel.id);
  service->SendNotification(Reminder(clock->Now() + 2), kChannel.id);
  After(2);
  EXPECT_EQ(shown.size(), 3u);
  int lines = 0;
  for (const std::string& line : Debug::Lines())
    lines += line.find("no desktop notifier") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
