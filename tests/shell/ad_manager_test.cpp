// Rewarded videos on the game's side: the ad manager on the house videos
// with short delays, the coins a video pays from the free-coins button and
// through the level manager, a video closed early, the reward buttons that
// follow the service while the game is stopped, the retry after failed
// loads, and the one manager of a run across scene loads.
#include "shell/ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "levels/level_world.h"
#include "platform/core/game_object.h"
#include "platform/services/house_rewarded_video_service.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/check_buttons_interactable.h"
#include "shell/show_reward.h"

namespace {

using game::AdManager;
using game::Coin_manager;
using game::StoredPreferences;
using platform::GameObject;
using platform::HouseRewardedVideoService;
using platform::HouseVideoSettings;

constexpr double kFrame = 1.0 / 60.0;

HouseVideoSettings Quick() {
  HouseVideoSettings s;
  s.initialiseDelay = 0.1;
  s.loadDelay = 0.2;
  s.videoLength = 1.0;
  return s;
}

// The house videos, counting the loads they are asked for.
class CountingVideos : public HouseRewardedVideoService {
 public:
  using HouseRewardedVideoService::HouseRewardedVideoService;
  void Load(std::string_view adUnitId) override {
    loads.push_back(platform::Time::realtimeAsDouble());
    HouseRewardedVideoService::Load(adUnitId);
  }
  std::vector<double> loads;
};

// What a World needs for videos: the house service with short delays, and
// the ad manager on an object of its own.
template <class Base>
class VideoWorld : public Base {
 protected:
  void InstallVideos() {
    videos = &static_cast<CountingVideos&>(platform::RewardedVideoService::Install(
        *this->engine, std::make_unique<CountingVideos>(Quick())));
  }
  AdManager* CreateManager() { return GameObject::Create("AdManager")->AddComponent<AdManager>(); }
  // Real seconds, a frame at a time.
  void RunFor(double seconds) { this->Steps(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Started, initialised and holding a loaded video.
  void StartReady() {
    ads = CreateManager();
    RunFor(0.5);
    ASSERT_TRUE(ads->CheckRewardedReady());
  }
  // Plays the video on screen to its end and closes it.
  void WatchToEnd() {
    RunFor(Quick().videoLength + 0.1);
    ASSERT_EQ(videos->secondsLeft(), 0);
    videos->PressClose();
    RunFor(0.1);
  }

  CountingVideos* videos = nullptr;
  AdManager* ads = nullptr;
};

class AdManagerTest : public VideoWorld<testing_support::World> {
 protected:
  void SetUp() override {
    World::SetUp();
    InstallVideos();
    StoredPreferences::SetInt(StoredPreferences::kCoins, 250);
  }
  // A coin display, which loads the stored balance.
  platform::Text* CoinDisplay() {
    platform::Text* text = platform::UiFactory::CreateText(
        "Coins", platform::UiFactory::CreateCanvas()->transform(), {}, "");
    text->gameObject()->AddComponent<Coin_manager>();
    return text;
  }
  static int Stored() { return StoredPreferences::GetInt(StoredPreferences::kCoins); }
};

TEST_F(AdManagerTest, AFreeCoinsVideoWatchedToTheEndPaysExactly100AndStoresThem) {
  platform::Text* display = CoinDisplay();
  StartReady();
  auto* button = GameObject::Create("FreeCoins")->AddComponent<game::Show_reward>();
  // The game stops its time while a video is on screen.
  platform::Time::SetTimeScale(0.0001f);
  button->Show();
  RunFor(0.1);
  EXPECT_TRUE(ads->rewardedInShowing);
  WatchToEnd();
  EXPECT_EQ(Coin_manager::coins, 350);
  EXPECT_EQ(Stored(), 350);
  EXPECT_EQ(display->text, "350");
  EXPECT_TRUE(testing_support::LogContains("ShowRewarded"));
  EXPECT_TRUE(testing_support::LogContains("Show rewarded"));

  // Pressed again while the next video is still loading: nothing shows.
  button->Show();
  RunFor(0.1);
  EXPECT_FALSE(videos->isShowing());
  EXPECT_EQ(Coin_manager::coins, 350);
}

TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothingAndTheNextOneIsRequested) {
  CoinDisplay();
  StartReady();
  const std::size_t loadsBefore = videos->loads.size();
  ads->ShowReward();
  RunFor(0.5);
  videos->PressClose();
  Step();
  EXPECT_FALSE(ads->isRewardedReady);
  EXPECT_FALSE(ads->rewardedInShowing);
  EXPECT_GT(videos->loads.size(), loadsBefore);
  RunFor(0.3);
  EXPECT_TRUE(ads->CheckRewardedReady()) << "the next video loaded";
  EXPECT_EQ(Coin_manager::coins, 250);
  EXPECT_EQ(Stored(), 250);
  EXPECT_EQ(ads->rewardsEarned(), 0);
}

TEST_F(AdManagerTest, TheFlagsFollowAVideoThroughAFullCycleWhileTimeStandsStill) {
  platform::Time::SetTimeScale(0.0001f);
  ads = CreateManager();
  EXPECT_FALSE(AdManager::instance) << "none until it has started";
  Step();
  ASSERT_EQ(AdManager::instance.get(), ads);
  EXPECT_EQ(game::RewardedVideo::instance(), ads);

  struct Flags {
    bool initialized, ready, showing;
  };
  auto expect = [this](Flags f, const char* state) {
    EXPECT_EQ(ads->isInitialized, f.initialized) << state;
    EXPECT_EQ(ads->isRewardedReady, f.ready) << state;
    EXPECT_EQ(ads->rewardedInShowing, f.showing) << state;
    EXPECT_EQ(ads->CheckRewardedReady(), f.initialized && f.ready) << state;
  };
  expect({false, false, false}, "not initialised");
  ads->ShowReward();
  RunFor(0.15);
  expect({true, false, false}, "loading");
  EXPECT_FALSE(videos->isShowing()) << "nothing shows before a video has loaded";
  RunFor(0.25);
  expect({true, true, false}, "ready");
  ads->ShowReward();
  Step();
  expect({true, true, true}, "showing");
  videos->PressVideo();
  RunFor(Quick().videoLength + 0.1);
  expect({true, true, true}, "showing, the reward earned");
  EXPECT_EQ(ads->rewardsEarned(), 1);

  const std::size_t loadsBefore = videos->loads.size();
  videos->PressClose();
  Step();
  expect({true, false, false}, "closed, reloading");
  // The hidden event asks at once; the displayed and clicked events were
  // waiting for the close, in real time, and ask within a quarter second.
  RunFor(0.3);
  EXPECT_EQ(videos->loads.size() - loadsBefore, 3u);
  expect({true, true, false}, "ready again");

  videos->settings.showsFail = true;
  ads->ShowReward();
  Step();
  expect({true, false, false}, "failed to display, reloading");
  RunFor(0.3);
  expect({true, true, false}, "ready after the failed display");
}

TEST_F(AdManagerTest, FailedLoadsAreAskedAgainAfterAWaitThatDoublesUpTo30Seconds) {
  videos->settings.fill = HouseVideoSettings::Fill::kFail;
  ads = CreateManager();
  // Ten failures in a row take a few minutes.
  const double dt = 0.05;
  while (videos->loads.size() < 10 && platform::Time::realtimeAsDouble() < 300.0) Step(dt);
  ASSERT_EQ(videos->loads.size(), 10u) << "a failed load was not asked again";
  EXPECT_FALSE(ads->CheckRewardedReady());
  const double loadDelay = Quick().loadDelay;
  const double waits[] = {1, 2, 4, 8, 16, 30, 30, 30, 30};
  for (std::size_t i = 0; i + 1 < videos->loads.size(); ++i)
    EXPECT_NEAR(videos->loads[i + 1] - videos->loads[i], loadDelay + waits[i], 2 * dt)
        << "wait after failure " << i + 1;
  EXPECT_EQ(ads->retryDelay(), AdManager::kLongestRetry);

  // The network fills again: the next retry brings a video and the waits
  // start again from the shortest.
  videos->settings.fill = HouseVideoSettings::Fill::kAlways;
  while (!ads->CheckRewardedReady() && videos->loads.size() < 11 &&
         platform::Time::realtimeAsDouble() < 400.0)
    Step(dt);
  RunFor(loadDelay + 0.1);
  EXPECT_TRUE(ads->CheckRewardedReady());
  EXPECT_EQ(ads->retryDelay(), AdManager::kFirstRetry);
}

class ButtonsTest : public AdManagerTest {
 protected:
  game::CheckButtonsInteractable* Panel() {
    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Missions");
    for (const char* name : {"FreeCoins", "Skip"})
      buttons.push_back(platform::UiFactory::CreateButton(name, canvas->transform(), {}, ""));
    auto* check = canvas->gameObject()->AddComponent<game::CheckButtonsInteractable>();
    for (platform::Button* b : buttons) check->buttons.push_back(b);
    return check;
  }
  bool AllInteractable(bool on) const {
    for (platform::Button* b : buttons)
      if (b->interactable != on) return false;
    return true;
  }
  std::vector<platform::Button*> buttons;
};

TEST_F(ButtonsTest, TheButtonsFollowTheVideoEveryHalfSecondOfRealTimeWhilePaused) {
  platform::Time::SetTimeScale(0.0001f);
  videos->settings.initialiseDelay = 0.6;
  ads = CreateManager();
  Panel();
  ASSERT_TRUE(AllInteractable(true)) << "as the scene set them";
  RunFor(0.45);
  EXPECT_TRUE(AllInteractable(true)) << "untouched before the first pass";
  RunFor(0.1);
  EXPECT_TRUE(AllInteractable(false)) << "not initialised at the first pass";
  RunFor(0.5);
  EXPECT_TRUE(AllInteractable(true)) << "a video is ready";

  // The next load fails: the buttons are off within half a second of it.
  double failedAt = -1.0;
  videos->events.loadFailed.Add(
      [&failedAt](const std::string&, const platform::RewardedVideoError&) {
        failedAt = platform::Time::realtimeAsDouble();
      });
  videos->settings.fill = HouseVideoSettings::Fill::kFail;
  ads->ShowReward();
  RunFor(0.1);
  videos->PressClose();
  while (failedAt < 0.0 && platform::Time::realtimeAsDouble() < 60.0) Step(kFrame);
  ASSERT_GE(failedAt, 0.0);
  RunFor(0.5);
  EXPECT_TRUE(AllInteractable(false));

  // The retry a second later fills, and they come back on.
  videos->settings.fill = HouseVideoSettings::Fill::kAlways;
  RunFor(AdManager::kFirstRetry + Quick().loadDelay);
  EXPECT_TRUE(ads->CheckRewardedReady());
  RunFor(0.5);
  EXPECT_TRUE(AllInteractable(true));
}

TEST_F(ButtonsTest, WithoutAnAdManagerTheButtonsKeepTheirStateAndShowOnlyLogs) {
  Panel();
  buttons[0]->interactable = false;
  RunFor(1.1);
  EXPECT_FALSE(buttons[0]->interactable);
  EXPECT_TRUE(buttons[1]->interactable);
  GameObject::Create("FreeCoins")->AddComponent<game::Show_reward>()->Show();
  EXPECT_TRUE(testing_support::LogContains("Show rewarded"));
  EXPECT_FALSE(testing_support::LogContains("ShowRewarded"));
}

TEST_F(AdManagerTest, OneManagerLivesThroughSceneLoadsAndASecondCopyStaysIdle) {
  LoadScene([this] { ads = CreateManager(); }, 0);
  RunFor(0.5);
  ASSERT_TRUE(ads->CheckRewardedReady());
  // The title scene entered again builds its manager again.
  AdManager* copy = nullptr;
  LoadScene(
      [&copy, this] {
        CoinDisplay();
        copy = CreateManager();
      },
      0);
  RunFor(0.5);
  ASSERT_EQ(AdManager::instance.get(), ads) << "the first manager survived the load";
  EXPECT_EQ(game::RewardedVideo::instance(), ads);
  EXPECT_FALSE(copy->isInitialized);

  ads->ShowReward();
  RunFor(0.1);
  WatchToEnd();
  EXPECT_EQ(Coin_manager::coins, 350) << "one video, one payment";
}

// The level manager's video requests on the real ad manager.
class LevelVideosTest : public VideoWorld<testing_support::LevelWorld> {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    InstallVideos();
    MakeLevelScene();
    Coin_manager::coins = 40;
    Coin_manager::CoinUpdate();
  }
  static bool HintShown() { return GameObject::Find("Hint0") != nullptr; }
};

TEST_F(LevelVideosTest, AHintVideoShowsTheHintAndPaysNothing) {
  StartReady();
  lm->Hint();
  RunFor(0.1);
  ASSERT_TRUE(videos->isShowing());
  WatchToEnd();
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(Coin_manager::coins, 40);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 40);
}

TEST_F(LevelVideosTest, AHintAskedBeforeAnyVideoIsGrantedByTheNextVideoFromTheFreeCoinsButton) {
  ads = CreateManager();
  Step();
  lm->Hint();  // not initialised yet: nothing shows
  RunFor(0.5);
  EXPECT_FALSE(HintShown());
  ASSERT_TRUE(ads->CheckRewardedReady());
  GameObject::Create("FreeCoins")->AddComponent<game::Show_reward>()->Show();
  RunFor(0.1);
  WatchToEnd();
  EXPECT_TRUE(HintShown());
  EXPECT_EQ(Coin_manager::coins, 40) << "the hint replaced the coins";
}

}  // namespace
