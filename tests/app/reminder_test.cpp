// The reminder as the real game sets it: leaving the game (focus lost, then
// the background) in any play scene leaves one reminder pending in the
// store, due five minutes later on the device's clock and every day after;
// the next launch cancels it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/script_run.h"
#include "platform/services/house_notification_service.h"
#include "shell/notificaton_controller.h"

namespace {

using nlohmann::json;
using platform::HouseNotificationService;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class Reminder : public testing_support::ScriptRun, public ::testing::WithParamInterface<int> {
 protected:
  Reminder() : ScriptRun("kraylo-reminder-") {}

  // The stored list under key, as the dump shows the store; none stored: empty.
  static json Stored(const json& dump, std::string_view key) {
    const auto it = dump["store"].find(std::string(key));
    return it == dump["store"].end() ? json::array() : json::parse(it->get<std::string>());
  }
};

TEST_P(Reminder, LeavingLeavesOneReminderFiveMinutesAheadAndTheNextLaunchCancelsIt) {
  const int scene = GetParam();
  const std::int64_t before = Now();
  ASSERT_TRUE(Play(
      "frames 3\napp focus-lost\nframes 2\napp pause\nframes 2\ndump " + Out("left.json") + "\n",
      scene));
  const std::int64_t after = Now();
  const json left = Dump("left.json");
  const json pending = Stored(left, HouseNotificationService::kScheduleKey);
  ASSERT_EQ(pending.size(), 1u) << pending.dump();
  const json& r = pending[0];
  EXPECT_GE(r["fire"].get<std::int64_t>(), before + game::NotificatonController::kFirstDelay);
  EXPECT_LE(r["fire"].get<std::int64_t>(), after + game::NotificatonController::kFirstDelay);
  EXPECT_EQ(r["repeat"], 24 * 3600);
  EXPECT_EQ(r["channel"], "notification_driver_id");
  EXPECT_EQ(r["title"], "Trundlix");
  const std::vector<std::string> texts = game::NotificatonController::DefaultNotifications();
  EXPECT_NE(std::find(texts.begin(), texts.end(), r["text"].get<std::string>()), texts.end())
      << r["text"];
  EXPECT_EQ(Stored(left, HouseNotificationService::kChannelsKey).size(), 1u);

  // Opened again: the reminder goes, and the channel is not registered twice.
  ASSERT_TRUE(Play("frames 3\ndump " + Out("back.json") + "\n", scene));
  const json back = Dump("back.json");
  EXPECT_EQ(Stored(back, HouseNotificationService::kScheduleKey), json::array());
  EXPECT_EQ(Stored(back, HouseNotificationService::kChannelsKey).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, Reminder, ::testing::Values(3, 4, 5));

}  // namespace
