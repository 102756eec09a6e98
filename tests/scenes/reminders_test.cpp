// The reminder inside the designed levels scene, on a device clock the test
// moves: one that falls due while the player is away shows once they are
// back, with its title and text, waits for a window and for a passed
// mission's popup, lets presses through, and is left to the desktop where
// the desktop shows it; one falling due while they play is not shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/services/house_notification_service.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "scenes/designed_levels_scene.h"
#include "shell/notificaton_controller.h"
#include "shell/reminder_popup.h"

namespace {

using game::NotificatonController;
using game::ReminderPopup;
using platform::GameObject;
using platform::ScriptedInput;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kPopup = "ReminderPopup/Reminder";
constexpr const char* kMissionPopup = "Notifications/Notification";
constexpr const char* kMissionsButton = "Canvas/TwoCanvas/Missions";
constexpr const char* kMissionsWindow = "Canvas/MissionsWindow";

class RemindersTest : public testing_support::World {
 protected:
  void Load(const std::string& notifier = "") {
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    clock = std::make_shared<platform::SettableWallClock>();
    platform::LocalNotificationService::Install(
        *engine, std::make_unique<platform::HouseNotificationService>(
                     clock, platform::HouseNotificationSettings{notifier}));
    LoadScene(&game::BuildDesignedLevelsScene, 3);
    Step(kFrame);
  }
  void RunFor(double seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  void Focus(bool focused) {
    ScriptedInput::ApplicationFocus(focused);
    Step(kFrame);
  }
  // The player leaves and the reminder falls due before they are back.
  void AwayUntilDue() {
    Focus(false);
    clock->Advance(NotificatonController::kFirstDelay);
    Step(kFrame);
  }
  void Click(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    ScriptedInput::PointerDown(go->GetComponent<platform::RectTransform>()->centerOnScreen());
    Step(kFrame);
    ScriptedInput::PointerUp();
    Step(kFrame);
  }
  // One of the reminder's texts, as the game's font draws it.
  static bool OneOfTheTexts(const std::string& text) {
    const std::vector<std::string> texts = NotificatonController::DefaultNotifications();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return platform::FontLibrary::Drawable(t) == text;
    });
  }

  std::shared_ptr<platform::SettableWallClock> clock;
};

TEST_F(RemindersTest, ADueReminderWaitsForThePlayerAndForAWindowThenShowsWhole) {
  Load();
  ASSERT_FALSE(IsShown(kPopup));
  AwayUntilDue();
  RunFor(ReminderPopup::kShowSeconds * 2);
  EXPECT_FALSE(IsShown(kPopup)) << "nobody is there to see it";

  Focus(true);
  ASSERT_TRUE(IsShown(kPopup));
  EXPECT_EQ(TextAt(std::string(kPopup) + "/Header"), "Trundlix");
  const std::string text = TextAt(std::string(kPopup) + "/Text");
  EXPECT_TRUE(OneOfTheTexts(text)) << text;
  // Grown in, a press on it reaches what lies under it.
  RunFor(0.5);
  const platform::Vector2 centre =
      GameObject::Find(kPopup)->GetComponent<platform::RectTransform>()->centerOnScreen();
  GameObject* hit = platform::EventSystem::current()->RaycastTop(centre);
  for (platform::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    EXPECT_NE(t->gameObject(), GameObject::Find("ReminderPopup")) << hit->name;

  // A window opened under it: it gives way, and comes back whole once closed.
  Click(kMissionsButton);
  ASSERT_TRUE(IsShown(kMissionsWindow));
  RunFor(ReminderPopup::kShowSeconds * 2);
  EXPECT_FALSE(IsShown(kPopup));
  Click(std::string(kMissionsWindow) + "/Close");
  ASSERT_TRUE(IsShown(kPopup));
  EXPECT_EQ(TextAt(std::string(kPopup) + "/Text"), text);
  RunFor(ReminderPopup::kShowSeconds - 0.3);
  EXPECT_TRUE(IsShown(kPopup));
  RunFor(0.4);
  EXPECT_FALSE(IsShown(kPopup));
}

TEST_F(RemindersTest, OneFallingDueWhileThePlayerPlaysIsNotShown) {
  Load();
  // Away for a moment and back: only the focus is reported, and the
  // reminder set on the way out stays pending.
  Focus(false);
  Focus(true);
  ASSERT_EQ(platform::LocalNotificationService::Current().scheduled().size(), 1u);
  clock->Advance(NotificatonController::kFirstDelay);
  RunFor(0.5);
  EXPECT_FALSE(IsShown(kPopup));
}

TEST_F(RemindersTest, AReminderWaitsForAPassedMissionsPopupInTheSamePlace) {
  game::StoredPreferences::SetInt(game::StoredPreferences::kPlayCount, 10);
  Load();
  ASSERT_TRUE(IsShown(kMissionPopup)) << "two missions pay as the scene begins";
  AwayUntilDue();
  Focus(true);
  EXPECT_FALSE(IsShown(kPopup));
  RunFor(ReminderPopup::kShowSeconds * 2 + 0.1);
  EXPECT_FALSE(IsShown(kMissionPopup));
  EXPECT_TRUE(IsShown(kPopup));
}

struct DesktopCase {
  const char* name;
  const char* notifier;
  bool inGame;
};
void PrintTo(const DesktopCase& c, std::ostream* os) {
  *os << c.name;
}

class RemindersOnADesktop : public RemindersTest,
                            public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(RemindersOnADesktop, TheGameShowsADueReminderOnlyWhereTheDesktopDoesNot) {
  Load(GetParam().notifier);
  AwayUntilDue();
  Focus(true);
  EXPECT_EQ(IsShown(kPopup), GetParam().inGame);
}

// "true" stands in for a notifier the desktop has: found, started, gone.
INSTANTIATE_TEST_SUITE_P(Notifiers, RemindersOnADesktop,
                         ::testing::Values(DesktopCase{"none", "", true},
                                           DesktopCase{"found", "true", false},
                                           DesktopCase{"missing", "no-such-notifier-here", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
