// The economy in the play scenes, as a player's mouse works it: the balance
// in every scene, the missions passed as a scene begins and shown in the
// missions window, the free-coins video and the level's hint video, and the
// daily reward claimed from its window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/coin_purse.h"
#include "base/run_end.h"
#include "base/settings.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "economy/daily_reward_window.h"
#include "levels/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/services/house_rewarded_video_service.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"
#include "scenes/workshop_scene.h"
#include "shell/ad_manager.h"
#include "shell/notification_manager.h"

namespace {

using game::Coin_manager;
using game::StoredPreferences;
using platform::GameObject;
using platform::HouseVideoSettings;

// Loads play scenes into a world with a 1280 x 720 screen, scripted pointer input and a video
// service with short delays, then works them by clicking objects found by path. Preferences, and a
// calendar where a test needs one, are set before Load, because the scene pays and shows from them
// as it begins. The balance is then compared in up to three places that can change at different
// moments: the label, Coin_manager::coins and the stored value. Time moves in frames of 1/60 s,
// and waits are given in seconds through RunFor.
constexpr double kFrame = 1.0 / 60.0;
constexpr platform::LocalDate kToday{2024, 6, 10};

constexpr const char* kMissionsButton = "Canvas/TwoCanvas/Missions";
constexpr const char* kDailyButton = "Canvas/TwoCanvas/DailyReward";
constexpr const char* kMissions = "Canvas/MissionsWindow";
constexpr const char* kFreeCoins = "Canvas/MissionsWindow/FreeCoins";
constexpr const char* kDaily = "Canvas/DailyRewardWindow";

struct SceneCase {
  const char* name;
  void (*build)();
  int index;
};
// The tests pick scenes by position, so the order counts: 0 is the designed levels, 1 the
// generated ones, 2 the endless workshop.
const SceneCase kScenes[] = {{"designedLevels", &game::BuildDesignedLevelsScene, 3},
                             {"generatedLevels", &game::BuildGeneratedLevelsScene, 4},
                             {"endless", &game::BuildWorkshopScene, 5}};

class EconomySceneTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    HouseVideoSettings quick;
    quick.initialiseDelay = 0.1;
    quick.loadDelay = 0.2;
    quick.videoLength = 1.0;
    videos =
        &static_cast<platform::HouseRewardedVideoService&>(platform::RewardedVideoService::Install(
            *engine, std::make_unique<platform::HouseRewardedVideoService>(quick)));
    clock = std::make_shared<platform::SettableDateClock>(kToday);
  }
  void Load(const SceneCase& scene) {
    LoadScene(scene.build, scene.index);
    Step(kFrame);
  }
  // The calendar of this run, with its own rewards if given.
  void Calendar(platform::DailyRewardCalendar::Rewards rewards =
                    platform::DailyRewardCalendar::DefaultRewards()) {
    platform::DailyRewardCalendar::Install(
        *engine, std::make_unique<platform::DailyRewardCalendar>(clock, rewards));
  }
  void RunFor(double seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  void Click(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    platform::ScriptedInput::PointerDown(
        go->GetComponent<platform::RectTransform>()->centerOnScreen());
    Step(kFrame);
    platform::ScriptedInput::PointerUp();
    Step(kFrame);
  }
  // A folder of `count` designed levels, each a copy of the first.
  std::string LevelsFolder(int count) {
    const std::filesystem::path folder = dataDir / ("levels" + std::to_string(count));
    std::filesystem::create_directories(folder);
    const std::filesystem::path first =
        std::filesystem::path(game::Settings::current().levelsFolder) / "01.json";
    for (int n = 1; n <= count; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d.json", n);
      std::filesystem::copy_file(first, folder / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return folder.string();
  }
  static int Stored() { return StoredPreferences::GetInt(StoredPreferences::kCoins); }
  // A car launched, as the workshop's launch leaves its shared values.
  static void Launched() {
    game::MassiveShared::playCount += 1;
    game::MassiveShared::play = true;
  }
  static game::DailyRewardWindow* Window() {
    return GameObject::Find(kDaily)->GetComponent<game::DailyRewardWindow>();
  }
  // Opens the missions window and waits for a video to be ready.
  void OpenMissionsWithAVideo() {
    Click(kMissionsButton);
    ASSERT_TRUE(IsShown(kMissions));
    RunFor(0.6);
    ASSERT_TRUE(game::AdManager::instance && game::AdManager::instance->CheckRewardedReady());
  }
  void WatchToEnd() {
    RunFor(1.1);
    ASSERT_EQ(videos->secondsLeft(), 0);
    videos->PressClose();
    RunFor(0.1);
  }

  platform::HouseRewardedVideoService* videos = nullptr;
  std::shared_ptr<platform::SettableDateClock> clock;
};

TEST_F(EconomySceneTest, EveryPlaySceneShowsTheBalanceAndOpensBothWindows) {
  for (const SceneCase& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    StoredPreferences::SetInt(StoredPreferences::kCoins, 42);
    Load(scene);
    EXPECT_TRUE(IsShown("Canvas/Coins"));
    EXPECT_EQ(TextAt("Canvas/Coins"), "42");
    EXPECT_FALSE(IsShown(kMissions));
    EXPECT_FALSE(IsShown(kDaily));

    Click(kMissionsButton);
    ASSERT_TRUE(IsShown(kMissions));
    EXPECT_EQ(TextAt(std::string(kMissions) + "/Title"), "MISSIONS");
    EXPECT_EQ(GameObject::Find(std::string(kMissions) + "/List")->transform()->childCount(), 10u);
    EXPECT_EQ(TextAt(std::string(kFreeCoins) + "/Text"), "FREE COINS");
    Click(std::string(kMissions) + "/Close");
    EXPECT_FALSE(IsShown(kMissions));

    Click(kDailyButton);
    ASSERT_TRUE(IsShown(kDaily));
    EXPECT_EQ(TextAt(std::string(kDaily) + "/Title"), "DAILY REWARD");
    EXPECT_EQ(TextAt(std::string(kDaily) + "/Claim/Text"), "Claim");
    EXPECT_EQ(TextAt(std::string(kDaily) + "/Day7/Amount"), "300");
    Click(std::string(kDaily) + "/Close");
    EXPECT_FALSE(IsShown(kDaily));
  }
}

TEST_F(EconomySceneTest, MissionsReachedBeforeTheScenePayAsItBeginsAndTheBalanceCountsUp) {
  StoredPreferences::SetInt(StoredPreferences::kPlayCount, 10);
  Load(kScenes[2]);
  EXPECT_EQ(Stored(), 150) << "stored at once";
  EXPECT_TRUE(StoredPreferences::HasKey("mission0"));
  EXPECT_TRUE(StoredPreferences::HasKey("mission3"));
  EXPECT_FALSE(StoredPreferences::HasKey("mission6"));
  EXPECT_TRUE(testing_support::LogContains("Play count: 10"));
  ASSERT_TRUE(IsShown("Notifications/Notification"));
  EXPECT_EQ(TextAt("Notifications/Notification/text"), "DRAW A FIRST CAR");
  EXPECT_EQ(TextAt("Notifications/Notification/Coins"), "50");
  EXPECT_EQ(TextAt("Notifications/Notification/Header"), "Mission passed");

  // The balance runs up to its new value in half a second of real time.
  RunFor(0.2);
  const int midway = std::stoi(TextAt("Canvas/Coins"));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 150);
  RunFor(0.4);
  EXPECT_EQ(TextAt("Canvas/Coins"), "150");

  Click(kMissionsButton);
  for (int row = 0; row < 10; ++row) {
    platform::Transform* r = GameObject::Find(std::string(kMissions) + "/List")
                                 ->transform()
                                 ->GetChild(static_cast<std::size_t>(row));
    const bool passed = row == 0 || row == 3;
    EXPECT_EQ(r->Find("Passed")->gameObject()->activeSelf(), passed) << row;
    EXPECT_EQ(r->Find("Cost")->gameObject()->activeSelf(), !passed) << row;
  }
  // The popup that was up gives way to the window, and the next one waits
  // while it is open: neither lies over the window's cross.
  EXPECT_FALSE(IsShown("Notifications/Notification"));
  RunFor(game::NotificationManager::kShowSeconds * 2);
  EXPECT_FALSE(IsShown("Notifications/Notification"));
  EXPECT_EQ(game::NotificationManager::instance->waiting(), 2);

  // Closed, they come in turn, the first one whole again, over the interface.
  Click(std::string(kMissions) + "/Close");
  ASSERT_TRUE(IsShown("Notifications/Notification"));
  EXPECT_EQ(TextAt("Notifications/Notification/text"), "DRAW A FIRST CAR");
  RunFor(game::NotificationManager::kShowSeconds - 0.2);
  EXPECT_EQ(TextAt("Notifications/Notification/text"), "DRAW A FIRST CAR");
  RunFor(0.3);
  EXPECT_EQ(TextAt("Notifications/Notification/text"), "PLAY 10 TIMES");
  EXPECT_GT(GameObject::Find("Notifications")->GetComponent<platform::Canvas>()->sortingOrder,
            GameObject::Find("Canvas")->GetComponent<platform::Canvas>()->sortingOrder)
      << "over the interface";
  RunFor(game::NotificationManager::kShowSeconds);
  EXPECT_FALSE(IsShown("Notifications/Notification"));
}

TEST_F(EconomySceneTest, TheFreeCoinsVideoPaysExactly100WatchedToTheEndAndNothingClosedEarly) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 250);
  Load(kScenes[2]);
  OpenMissionsWithAVideo();
  Click(kFreeCoins);
  ASSERT_TRUE(videos->isShowing());
  WatchToEnd();
  EXPECT_EQ(Coin_manager::coins, 350);
  EXPECT_EQ(Stored(), 350);
  // The coins are already counted and stored; this wait is for the label, which takes half a
  // second to run up.
  RunFor(0.6);
  EXPECT_EQ(TextAt("Canvas/Coins"), "350");

  RunFor(0.5);
  ASSERT_TRUE(game::AdManager::instance->CheckRewardedReady());
  Click(kFreeCoins);
  ASSERT_TRUE(videos->isShowing());
  RunFor(0.4);
  videos->PressClose();
  RunFor(0.6);
  EXPECT_FALSE(videos->isShowing());
  EXPECT_EQ(Coin_manager::coins, 350) << "closed early";
  EXPECT_EQ(Stored(), 350);
}

TEST_F(EconomySceneTest, TheFreeCoinsButtonFollowsTheVideoWhileTheGameIsStopped) {
  // Set before Load, so the first video is ready at 0.8 + 0.2 = 1.0 s: not yet at 0.6 s, but at
  // 1.5 s even if the button lags by half a second.
  videos->settings.initialiseDelay = 0.8;
  Load(kScenes[2]);
  // Found under the closed window, which a search of active objects skips.
  platform::Transform* found =
      GameObject::Find("Canvas")->transform()->Find("MissionsWindow/FreeCoins");
  ASSERT_NE(found, nullptr);
  auto* button = found->gameObject()->GetComponent<platform::Button>();
  // With game time almost still, the button can follow the video in these waits only if its check
  // runs on real time.
  EXPECT_LT(platform::Time::timeScale(), 0.01f) << "the workshop stops the game while building";
  RunFor(0.6);
  EXPECT_FALSE(button->interactable) << "no video yet, though the window was never opened";
  RunFor(0.9);
  EXPECT_TRUE(button->interactable);

  // A load that fails turns it off within half a second.
  videos->settings.fill = HouseVideoSettings::Fill::kFail;
  // The video loaded before the setting changed is still ready, so it can be opened; closing it at
  // once starts the load that fails 0.2 s later.
  OpenMissionsWithAVideo();
  Click(kFreeCoins);
  videos->PressClose();
  RunFor(0.25);  // the next load fails
  EXPECT_FALSE(game::AdManager::instance->CheckRewardedReady());
  RunFor(0.5);
  EXPECT_FALSE(button->interactable);
}

TEST_F(EconomySceneTest, TheLevelsHintVideoShowsTheHintAndPaysNothing) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 40);
  Load(kScenes[0]);
  RunFor(1.2);
  auto* hint = GameObject::Find("Canvas/TwoCanvas/Hint")->GetComponent<platform::Button>();
  ASSERT_TRUE(hint->interactable);
  ASSERT_EQ(GameObject::Find("Hint1"), nullptr);
  Click("Canvas/TwoCanvas/Hint");
  ASSERT_TRUE(videos->isShowing());
  WatchToEnd();
  EXPECT_NE(GameObject::Find("Hint1"), nullptr) << "the first level's hint";
  EXPECT_EQ(Coin_manager::coins, 40);
  EXPECT_EQ(Stored(), 40);
  RunFor(0.6);
  EXPECT_EQ(TextAt("Canvas/Coins"), "40");
}

TEST_F(EconomySceneTest, TheDailyRewardPaysOncePerDayAndNothingOnAClockSetBack) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 10);
  Calendar();
  Load(kScenes[2]);
  const std::string claim = std::string(kDaily) + "/Claim";
  // Looks the button up afresh at each call, so it needs the daily window open.
  auto claimable = [&] {
    return GameObject::Find(claim)->GetComponent<platform::Button>()->interactable;
  };
  Click(kDailyButton);
  EXPECT_TRUE(claimable());
  EXPECT_TRUE(IsShown(std::string(kDaily) + "/Day1/Today"));
  Click(claim);
  Step(kFrame);
  EXPECT_EQ(Coin_manager::coins, 60);
  EXPECT_EQ(Stored(), 60);
  ASSERT_TRUE(IsShown(std::string(kDaily) + "/RewardPanel"));
  EXPECT_EQ(TextAt(std::string(kDaily) + "/RewardPanel/Text"), "You got 50 coins!");
  EXPECT_TRUE(IsShown(std::string(kDaily) + "/Day1/Claimed"));
  EXPECT_FALSE(claimable());

  // Again on the same day: the window opened anew offers nothing, and a
  // claim that still gets through (two presses in one frame) pays nothing.
  Click(std::string(kDaily) + "/Close");
  Click(kDailyButton);
  EXPECT_FALSE(IsShown(std::string(kDaily) + "/RewardPanel"));
  EXPECT_FALSE(claimable());
  // Calls Claim directly, past the disabled button, so the refusal has to come from the claim
  // itself.
  Window()->Claim();
  RunFor(0.1);
  EXPECT_EQ(Coin_manager::coins, 60);

  // The next day pays day 2.
  clock->AdvanceDays(1);
  Click(std::string(kDaily) + "/Close");
  Click(kDailyButton);
  EXPECT_TRUE(claimable());
  EXPECT_TRUE(IsShown(std::string(kDaily) + "/Day2/Today"));
  Click(claim);
  Step(kFrame);
  EXPECT_EQ(Coin_manager::coins, 135);
  EXPECT_EQ(TextAt(std::string(kDaily) + "/RewardPanel/Text"), "You got 75 coins!");

  // The clock set back a day: nothing to claim, nothing paid.
  clock->AdvanceDays(-1);
  // The clock now reads 10 June again, while the last claim was made on 11 June.
  Click(std::string(kDaily) + "/Close");
  Click(kDailyButton);
  EXPECT_FALSE(claimable());
  Window()->Claim();
  RunFor(0.1);
  EXPECT_EQ(Coin_manager::coins, 135);
  EXPECT_EQ(Stored(), 135);
}

// A balance at the top of its range takes the day's coins without wrapping
// round to a negative one.
TEST_F(EconomySceneTest, TheDailyRewardOnATopBalanceStopsAtTheTop) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 2147483600);
  Calendar();
  Load(kScenes[2]);
  Click(kDailyButton);
  Click(std::string(kDaily) + "/Claim");
  Step(kFrame);
  EXPECT_EQ(Coin_manager::coins, game::CoinPurse::kMaxCoins);
  EXPECT_EQ(Stored(), game::CoinPurse::kMaxCoins);
}

TEST_F(EconomySceneTest, ARewardWithoutAnAmountShowsItsUnitAloneAndAddsNothing) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 10);
  platform::DailyRewardCalendar::Rewards rewards = platform::DailyRewardCalendar::DefaultRewards();
  // Entry 0 is the first day, the one claimed below. With amount 0 the text drops the number: "You
  // got wheel!" against "You got 50 coins!".
  rewards[0].unit = "wheel";
  rewards[0].amount = 0;
  Calendar(rewards);
  Load(kScenes[1]);
  Click(kDailyButton);
  Click(std::string(kDaily) + "/Claim");
  Step(kFrame);
  EXPECT_EQ(TextAt(std::string(kDaily) + "/RewardPanel/Text"), "You got wheel!");
  EXPECT_EQ(Coin_manager::coins, 10);
  EXPECT_EQ(Stored(), 10);
}

// The game-over and finish panels show what the run won, counted from the
// balance the scene began with, and the balance takes over again when a
// finish panel goes.
// The coins a run won: not the free-coins video watched before the launch.
TEST_F(EconomySceneTest, TheEndOfARunShowsTheCoinsItWon) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 400);
  Load(kScenes[2]);
  OpenMissionsWithAVideo();
  Click(kFreeCoins);
  WatchToEnd();
  ASSERT_EQ(Stored(), 500);
  Launched();
  Coin_manager::coins += 3;  // coins picked up on the way
  Coin_manager::CoinUpdate();
  ASSERT_TRUE(game::GameOverShared::g);
  game::GameOverShared::g->Game_ov();
  RunFor(0.5);
  ASSERT_TRUE(IsShown("Canvas/GameOver"));
  EXPECT_EQ(TextAt("Canvas/GameOver/Coins"), "3");
  EXPECT_EQ(Stored(), 503);

  Load(kScenes[0]);
  game::Level_manager* lm = game::Level_manager::instance.get();
  ASSERT_NE(lm, nullptr);
  Launched();
  Coin_manager::coins += 2;
  Coin_manager::CoinUpdate();
  lm->Finish();  // the full gauge: three new stars
  Step(kFrame);
  ASSERT_TRUE(IsShown("Canvas/FinishPanel"));
  const int stars = game::Level_manager::CoinsForNewStars(3);
  EXPECT_EQ(TextAt("Canvas/FinishPanel/Won"), std::to_string(2 + stars));
  EXPECT_EQ(TextAt("Canvas/FinishPanel/CoinsLabel"), "Coins:");
  RunFor(0.6);
  ASSERT_TRUE(IsShown("Canvas/FinishPanel"));
  EXPECT_EQ(TextAt("Canvas/Coins"), std::to_string(505 + stars))
      << "the balance above the panel has counted the finish in";
  lm->Reload();
  RunFor(0.6);
  EXPECT_FALSE(IsShown("Canvas/FinishPanel"));
  EXPECT_EQ(TextAt("Canvas/Coins"), std::to_string(505 + stars));
  Coin_manager::coins += 1;
  Coin_manager::CoinUpdate();
  RunFor(0.6);
  EXPECT_EQ(TextAt("Canvas/Coins"), std::to_string(506 + stars));
}

// The designed levels keep the level the missions read: the stored level
// when the scene begins, then each level loaded.
TEST_F(EconomySceneTest, TheLevelMissionsReadTheDesignedLevelsLevel) {
  // Missions 0 to 6 are marked as passed beforehand; otherwise their coins could mix into the 0 or
  // 500 checked below.
  for (int id : {0, 1, 2, 3, 4, 5, 6})
    StoredPreferences::SetString(StoredPreferences::MissionKey(id),
                                 StoredPreferences::kMissionPassed);
  struct Row {
    int storedLevel;  // "level_n", counted from 0
    bool passes30;
  };
  // The row that passes comes last, since nothing in the loop clears the key mission7 once it is
  // stored.
  for (const Row r : {Row{29, false}, Row{30, true}}) {
    SCOPED_TRACE(r.storedLevel);
    // One file more than the index, so the stored level exists: index 29 needs 30 files.
    game::Settings::current().levelsFolder = LevelsFolder(r.storedLevel + 1);
    StoredPreferences::SetInt(StoredPreferences::kCoins, 0);
    StoredPreferences::SetInt(StoredPreferences::kLevelN, r.storedLevel);
    Load(kScenes[0]);
    // This level counts from 1: index 29 is level 30, which does not pass yet, and index 30 is
    // level 31, which does and pays 500.
    EXPECT_EQ(game::LevelNumShared::level, r.storedLevel + 1);
    EXPECT_EQ(StoredPreferences::HasKey("mission7"), r.passes30);
    EXPECT_EQ(Stored(), r.passes30 ? 500 : 0);
  }
}

}  // namespace
