// Killing the game at every write of an economic event in turn: whatever the
// disk holds at the next start is the state before the event or the state
// after it, never half of one, and playing the event again from there ends
// where an unbroken run ends: nothing paid twice, nothing paid for lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "content/pictures.h"
#include "economy/coin_manager.h"
#include "economy/daily_reward_window.h"
#include "economy/missions_manager.h"
#include "economy/shop.h"
#include "fake_rewarded_video.h"
#include "level_world.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/services/house_rewarded_video_service.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/write_gate.h"
#include "shell/ad_manager.h"

namespace {

using game::Coin_manager;
using game::StoredPreferences;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::WriteGate;

// The whole store, each value with its type.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take() {
  Snapshot s;
  for (const auto& e : PlayerPrefs::Current()->Entries()) {
    std::ostringstream v;
    std::visit([&v](const auto& x) { v << x; }, e.value);
    s[e.key] = std::to_string(e.value.index()) + ":" + v.str();
  }
  return s;
}

std::string Show(const Snapshot& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + " ";
  return out;
}

class EconomyKillTest : public testing_support::LevelWorld {
 public:
  // For the events' own steps, which are written outside the fixture.
  using LevelWorld::FinishUsing;
  using LevelWorld::lm;
  using LevelWorld::MakeLevelScene;
  using World::engine;
  using World::Step;
  using World::Steps;

  // One economic event: the stored state before it, the scene it happens
  // in (built anew on every start), and the event itself.
  struct Event {
    const char* name;
    std::function<void()> seed;
    std::function<void(EconomyKillTest&)> scene;
    std::function<void(EconomyKillTest&)> act;
    // Pays and takes back as much: the store ends as it began.
    bool storesNothing = false;
  };

  std::filesystem::path Store() const { return dataDir / platform::DataFolder::kPrefsFileName; }

  // A new start of the game over what the disk holds.
  void NewRun() {
    engine.reset();
    video.reset();
    platform::SharedState::ProgramStart();
    platform::Debug::SetQuiet(true);
    platform::Debug::Clear();
    platform::DataFolder::SetRoot(dataDir);
    PlayerPrefs::Open(Store());
    engine = std::make_unique<platform::Engine>();
  }
  void FreshInstall(const Event& e) {
    WriteGate::StopAfter(-1);
    engine.reset();
    PlayerPrefs::Close();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      std::filesystem::remove_all(entry.path());
    NewRun();
    e.seed();
  }
  // The scene, the event, and the frame after it.
  void Play(const Event& e) {
    e.act(*this);
    Step();
  }

  // Kills the event after every number of writes in turn; returns the
  // kills done and survived.
  std::pair<int, int> KillAtEveryWrite(const Event& e) {
    // An unbroken run, and the event played once more after it.
    FreshInstall(e);
    e.scene(*this);
    const Snapshot before = Take();
    Play(e);
    const Snapshot after = Take();
    NewRun();
    e.scene(*this);
    Play(e);
    const Snapshot again = Take();
    EXPECT_EQ(before == after, e.storesNothing) << e.name;

    int kills = 0, survived = 0;
    for (int n = 0;; ++n) {
      SCOPED_TRACE(std::string(e.name) + ", killed after write " + std::to_string(n));
      FreshInstall(e);
      e.scene(*this);
      EXPECT_EQ(Take(), before);
      WriteGate::StopAfter(n);
      Play(e);
      const bool killed = WriteGate::Stopped();
      WriteGate::StopAfter(-1);

      NewRun();
      const Snapshot found = Take();
      const bool whole = found == before || found == after;
      EXPECT_TRUE(whole) << "half an event on disk: " << Show(found) << "\nbefore: " << Show(before)
                         << "\nafter: " << Show(after);
      // Played again from what was found: as an unbroken run ends.
      e.scene(*this);
      Play(e);
      const Snapshot replayed = Take();
      for (const std::string& line : platform::Debug::Lines())
        EXPECT_FALSE(line.starts_with("error: ")) << line;
      const Snapshot& want = found == before ? after : again;
      EXPECT_EQ(replayed, want) << "replayed: " << Show(replayed) << "\nwanted: " << Show(want);
      if (!killed) break;
      ++kills;
      if (whole && replayed == want) ++survived;
    }
    return {kills, survived};
  }

  // The shop of a workshop scene: five designs, no window to show them in.
  void MakeShop() {
    GameObject* host = GameObject::Create("Shop");
    host->SetActive(false);
    shop = host->AddComponent<game::Shop>();
    for (int d = 0; d < 5; ++d) shop->sprites.push_back(game::Pictures::Wheel(d));
    host->SetActive(true);
    Step();
  }
  void MakeVideo() { video = std::make_unique<testing_support::FakeRewardedVideo>(); }
  // The ad manager of a run, on the house videos, with a video ready.
  void MakeAdManager() {
    platform::HouseVideoSettings quick;
    quick.initialiseDelay = 0.1;
    quick.loadDelay = 0.2;
    quick.videoLength = 1.0;
    house =
        &static_cast<platform::HouseRewardedVideoService&>(platform::RewardedVideoService::Install(
            *engine, std::make_unique<platform::HouseRewardedVideoService>(quick)));
    GameObject::Create("AdManager")->AddComponent<game::AdManager>();
    Steps(30);
    ASSERT_TRUE(game::AdManager::instance->CheckRewardedReady());
  }
  // The video on screen, watched to its end and closed.
  void WatchHouseVideo() {
    Steps(70);
    house->PressClose();
    Steps(6);
  }

  game::Shop* shop = nullptr;
  game::DailyRewardWindow* daily = nullptr;
  platform::HouseRewardedVideoService* house = nullptr;
  std::unique_ptr<testing_support::FakeRewardedVideo> video;
};

void Coins(int n) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, n);
}
void Stars(int level, int n) {
  StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(level), n);
}

TEST_F(EconomyKillTest, AKillAtAnyWriteOfAnEventLeavesTheOldStateOrTheNewAndNothingPaysTwice) {
  const std::function<void(EconomyKillTest&)> levelScene = [](EconomyKillTest& t) {
    t.MakeVideo();
    t.MakeLevelScene([](game::Level_manager& m) { m.loadFromSaved = true; });
  };
  const Event events[] = {
      {"buy a design", [] { Coins(300); }, [](EconomyKillTest& t) { t.MakeShop(); },
       [](EconomyKillTest& t) { t.shop->Buy(2, 120); }},
      {"buy a colour extra", [] { Coins(300); }, [](EconomyKillTest& t) { t.MakeShop(); },
       [](EconomyKillTest& t) { t.shop->BuyAnotherItem(250, "color_5", 5); }},
      {"finish a level with new stars",
       [] {
         Coins(100);
         Stars(0, 1);
       },
       levelScene, [](EconomyKillTest& t) { t.FinishUsing(0.0f); }},
      {"three stars by video",
       [] {
         Coins(100);
         Stars(0, 1);
       },
       levelScene,
       [](EconomyKillTest& t) {
         t.lm->GetThreeStars();
         t.video->WatchToEnd();
       }},
      {"a hint by video", [] { Coins(100); }, levelScene,
       [](EconomyKillTest& t) {
         t.lm->Hint();
         t.video->WatchToEnd();
       },
       true},
      {"a skip", [] { Coins(100); }, levelScene,
       [](EconomyKillTest& t) {
         t.lm->SkipLevel();
         t.video->WatchToEnd();
       }},
      // The same through the ad manager, as the game plays it.
      {"a skip on the ad manager's videos", [] { Coins(100); },
       [](EconomyKillTest& t) {
         t.MakeAdManager();
         t.MakeLevelScene([](game::Level_manager& m) { m.loadFromSaved = true; });
       },
       [](EconomyKillTest& t) {
         t.lm->SkipLevel();
         t.WatchHouseVideo();
       }},
      // The missions pay when their window's scene begins.
      {"a mission paid", [] { Coins(20); },
       [](EconomyKillTest&) { game::MassiveShared::playCount = 1; },
       [](EconomyKillTest& t) {
         GameObject::Create("Missions")->AddComponent<game::Missions_manager>();
         t.Step();
       }},
      {"the daily claim", [] { Coins(20); },
       [](EconomyKillTest& t) {
         platform::DailyRewardCalendar::Install(
             *t.engine,
             std::make_unique<platform::DailyRewardCalendar>(
                 std::make_shared<platform::SettableDateClock>(platform::LocalDate{2026, 5, 4})));
         t.daily = GameObject::Create("Daily")->AddComponent<game::DailyRewardWindow>();
         t.Step();
       },
       [](EconomyKillTest& t) { t.daily->Claim(); }},
      {"the free-coins video", [] { Coins(20); }, [](EconomyKillTest& t) { t.MakeVideo(); },
       [](EconomyKillTest& t) { t.video->FreeCoins(); }},
  };
  for (const Event& e : events) {
    const auto [kills, survived] = KillAtEveryWrite(e);
    EXPECT_GT(kills, 0) << e.name << ": no write to kill at";
    std::printf("kill harness: %s: %d kills, %d survived\n", e.name, kills, survived);
  }
}

}  // namespace
