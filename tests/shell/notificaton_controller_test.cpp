// The reminder while the player is away: the first and later launches, the
// application's focus and background events in either order, and the texts.
#include "shell/notificaton_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/house_notification_service.h"

namespace {

using game::NotificatonController;
using platform::GameObject;
using platform::ScriptedInput;

// Our service, with the calls the game made to it.
class RecordingService : public platform::HouseNotificationService {
 public:
  using HouseNotificationService::HouseNotificationService;
  // Names are kept in call order, and each launch starts with an empty list because it installs a
  // new service.
  std::vector<std::string> calls;

  // Each override notes its name and then forwards to the base, so channels and reminders really
  // are stored and can be checked afterwards. A call made by the test itself is recorded too.
  std::vector<platform::NotificationChannel> GetNotificationChannels() override {
    calls.push_back("channels");
    return HouseNotificationService::GetNotificationChannels();
  }
  void RegisterNotificationChannel(const platform::NotificationChannel& c) override {
    calls.push_back("register");
    HouseNotificationService::RegisterNotificationChannel(c);
  }
  void CancelAllScheduledNotifications() override {
    calls.push_back("cancel");
    HouseNotificationService::CancelAllScheduledNotifications();
  }
  int SendNotification(const platform::LocalNotification& n, std::string_view channel) override {
    calls.push_back("send");
    return HouseNotificationService::SendNotification(n, channel);
  }
};

class NotificatonControllerTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    // Made once and shared by the service of every launch, so time carries on from one launch to
    // the next.
    clock = std::make_shared<platform::SettableWallClock>();
    Launch();
  }
  // A launch of the game: a new service over the same store, and the scene
  // with the controller, started.
  void Launch() {
    // The downcast holds because the object handed over just below is a RecordingService.
    // Ownership passes to Install, so the fixture keeps only a plain pointer, replaced at each
    // launch.
    service = &static_cast<RecordingService&>(platform::LocalNotificationService::Install(
        *engine,
        std::make_unique<RecordingService>(clock, platform::HouseNotificationSettings{""})));
    // The service is in place before the scene is built, so whatever the controller calls from its
    // start on lands in the new list.
    LoadScene([this] {
      controller = GameObject::Create("Notifications")->AddComponent<NotificatonController>();
    });
    Step();
  }
  std::vector<platform::ScheduledNotification> Pending() { return service->scheduled(); }

  std::shared_ptr<platform::SettableWallClock> clock;
  RecordingService* service = nullptr;
  NotificatonController* controller = nullptr;
};

TEST_F(NotificatonControllerTest, FirstLaunchRegistersTheChannelLaterOnesCancelTheReminder) {
  // Compared before the channels are read below, since that read would itself add "channels" to
  // the list.
  EXPECT_EQ(service->calls, (std::vector<std::string>{"channels", "register"}));
  EXPECT_EQ(service->GetNotificationChannels(),
            (std::vector<platform::NotificationChannel>{{"notification_driver_id", "Important",
                                                         "Generic notifications",
                                                         platform::NotificationImportance::High}}));
  // Losing focus is enough to set a reminder, which gives the next launch something to cancel.
  ScriptedInput::ApplicationFocus(false);
  Step();
  ASSERT_EQ(Pending().size(), 1u);

  Launch();
  // The channel outlived the first service in the store, so the second launch finds it and cancels
  // instead of registering it again.
  EXPECT_EQ(service->calls, (std::vector<std::string>{"channels", "cancel"}));
  EXPECT_TRUE(Pending().empty());
  EXPECT_EQ(service->GetNotificationChannels().size(), 1u);
}

TEST_F(NotificatonControllerTest, LeavingSchedulesTwiceAndLeavesOneReminderFromTheSecond) {
  service->calls.clear();
  ScriptedInput::ApplicationFocus(false);
  Step();
  // The gap tells the two reminders apart: the first would fire 300 s after the old time, which is
  // only 293 s after the new one.
  clock->Advance(7);  // the background is reported a moment later
  ScriptedInput::ApplicationPause(true);
  Step();
  // Every send follows a cancel, which is why two departures in a row still leave a single
  // reminder.
  EXPECT_EQ(service->calls, (std::vector<std::string>{"cancel", "send", "cancel", "send"}));
  const std::vector<platform::ScheduledNotification> pending = Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channel, "notification_driver_id");
  const platform::LocalNotification& n = pending[0].notification;
  EXPECT_EQ(n.title, "Trundlix");
  EXPECT_EQ(n.fireTime, clock->Now() + 5 * 60);
  EXPECT_EQ(n.repeatInterval, 24 * 3600);
  EXPECT_EQ(n.smallIcon, "icon_1");
  EXPECT_EQ(n.largeIcon, "icon_0");
  EXPECT_TRUE(n.autoCancel);
  const std::vector<std::string> texts = NotificatonController::DefaultNotifications();
  // The text is drawn from the defaults, so any one of them is accepted.
  EXPECT_NE(std::find(texts.begin(), texts.end(), n.text), texts.end()) << n.text;
}

TEST_F(NotificatonControllerTest, WhatIsPendingAfterTheApplicationsEvents) {
  enum Event { Lost, Gained, Paused, Resumed, Quit };
  struct Case {
    const char* name;
    std::vector<Event> events;
    bool pending;
  };
  // Losing focus sets a reminder, and regaining it does not take that away: Lost, Gained ends with
  // one pending. After a pause or resume the focus at that moment decides, so Paused alone ends
  // with none.
  const Case cases[] = {
      {"left", {Lost, Paused}, true},
      {"back, focus first", {Lost, Paused, Gained, Resumed}, false},
      // The resume, seen while still without focus, sets the reminder again.
      {"back, resume first", {Lost, Paused, Resumed, Gained}, true},
      {"another window in front", {Lost, Gained}, true},
      {"quit", {Quit}, true},
      {"minimised with focus", {Paused}, false},
  };
  for (const Case& c : cases) {
    Launch();
    for (Event e : c.events) {
      if (e == Lost || e == Gained) ScriptedInput::ApplicationFocus(e == Gained);
      if (e == Paused || e == Resumed) ScriptedInput::ApplicationPause(e == Paused);
      if (e == Quit) engine->SendApplicationQuit();
      // One step per event, so that the controller meets them separately and in the listed order.
      Step();
    }
    EXPECT_EQ(Pending().size(), c.pending ? 1u : 0u) << c.name;
    // Searching from the back finds the latest of each event, and one that never came counts as
    // oldest. Lost, Paused gives true, Lost, Gained gives false, and Quit alone compares end with
    // end, which is false. So isPause follows the focus, not the pause events.
    EXPECT_EQ(controller->isPause, std::find(c.events.rbegin(), c.events.rend(), Lost) <
                                       std::find(c.events.rbegin(), c.events.rend(), Gained))
        << c.name;
    // Focus and pause go back to normal, or the next case would begin in the state this one left.
    // Its launch then cancels any reminder still pending.
    ScriptedInput::ApplicationFocus(true);
    ScriptedInput::ApplicationPause(false);
    Step();
  }
}

TEST_F(NotificatonControllerTest, TextsComeFromTheArray) {
  controller->notifications = {"Come back!"};
  for (int i = 0; i < 20; ++i) {
    controller->SendNotification();
    // Still one after twenty sends: each replaces the reminder before it.
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].notification.text, "Come back!");
  }
  // Every default text turns up, one at a time.
  controller->notifications = NotificatonController::DefaultNotifications();
  std::set<std::string> seen;
  // If the five texts are drawn evenly, 60 draws miss a given one with a chance of 0.8 to the
  // power 60, about 1.5 in a million.
  for (int i = 0; i < 60; ++i) {
    controller->SendNotification();
    seen.insert(Pending()[0].notification.text);
  }
  EXPECT_EQ(seen.size(), 5u);
  // None to choose from: no reminder, and a line in the log.
  controller->notifications.clear();
  // The last send of the loop left a reminder pending, so finding none afterwards shows that the
  // old one is cancelled even when there is no text for a new one.
  controller->SendNotification();
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(testing_support::LogContains("no reminder texts"));
}

}  // namespace
