// The designed levels: the stars a finish gives by the ink left, the coins
// that newly earned stars pay, the way to the next level, and the three
// video rewards with the coins the video itself paid taken back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "levels/fake_rewarded_video.h"
#include "levels/finish_trigger.h"
#include "levels/level_world.h"
#include "levels/reloadl_level_trigger.h"
#include "platform/core/debug.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"
#include "scenes/wheel_templates.h"
#include "workshop/level_bounds.h"

namespace {

using game::Coin_manager;
using game::Level_manager;
using game::StoredPreferences;
using platform::GameObject;
using testing_support::FakeRewardedVideo;

// The scene is made in SetUp, after the world is ready, so each test begins on level 0 with lm,
// car and uiManager filled in.
class LevelManagerTest : public testing_support::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    MakeLevelScene();
  }
};

TEST_F(LevelManagerTest, TheSceneBeginsOnTheCurrentLevelWithTheCarOnItsStart) {
  // The label counts from one while the level's name and the stored number count from zero.
  EXPECT_EQ(lm->levelNumber->text, "Lv. 1");
  ASSERT_TRUE(lm->curlevel);
  EXPECT_EQ(lm->curlevel->name, "Level0");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kLevelN), 0);
  EXPECT_EQ(car->transform()->position(), platform::Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(uiManager->defaultLength, 1000);
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kTutorial), "true");
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kLevelTutorial), "true");
  EXPECT_TRUE(testing_support::LogContains("Load level: 0"));
}

// Which coin labels of the finish panel show ("1" for a shown one, star 1
// first), each saying what its star paid.
std::string CoinsShown(const Level_manager& lm) {
  std::string shown;
  for (const auto& label : lm.uiFinishCoinText) {
    shown += label->activeSelf() ? '1' : '0';
    if (label->activeSelf()) {
      EXPECT_EQ(label->GetComponent<platform::Text>()->text, "+15");
    }
  }
  return shown;
}

// Each finish pays for the stars above the stored result of the latest one,
// and only a star that paid shows coins under it.
TEST_F(LevelManagerTest, NewStarsPayAgainstTheLatestResult) {
  struct Row {
    float used;  // of a budget of 1000
    int stars;
    int paid;
    bool threeStarsButton;
    const char* coinLabels;
  };
  const Row rows[] = {
      {400.0f, 2, 30, true, "110"},   // first finish
      {100.0f, 3, 15, false, "001"},  // one star more
      {700.0f, 1, 0, true, "000"},    // fewer: nothing, but stored
      {0.0f, 3, 30, false, "011"},    // two more than the latest
      {800.0f, 0, 0, true, "000"},    // under a quarter left: no star at all
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.used);
    EXPECT_EQ(FinishUsing(r.used), r.paid);
    EXPECT_EQ(lm->starsCount, r.stars);
    EXPECT_EQ(StarsShown(), r.stars);
    EXPECT_EQ(CoinsShown(*lm), r.coinLabels);
    EXPECT_EQ(lm->getThreeStars->gameObject()->activeSelf(), r.threeStarsButton);
    EXPECT_EQ(Stored(0), r.stars);
    EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), Coin_manager::coins);
    EXPECT_TRUE(lm->finishPanel->activeSelf());
    EXPECT_FALSE(lm->reloadTrigger->activeSelf());
    lm->Reload();
    EXPECT_FALSE(lm->finishPanel->activeSelf());
    EXPECT_TRUE(lm->reloadTrigger->activeSelf());
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FLOAT_EQ(game::LengthOfLine::length, 0.0f);
  }
}

TEST_F(LevelManagerTest, TheCarEnteringTheFinishTwiceScoresOnce) {
  // The finish zone lies under the car; the car's two strokes enter it in
  // the same step.
  GameObject* zone = GameObject::Create("Finish zone");
  zone->transform()->SetPosition({0.0f, -1.0f, 0.0f});
  auto* box = zone->AddComponent<platform::BoxCollider2D>();
  box->SetSize({6.0f, 1.0f});
  box->SetIsTrigger(true);
  zone->AddComponent<game::FinishTrigger>();
  auto* level = GameObject::Create("Level")->AddComponent<game::LevelBounds>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* stroke = GameObject::Create("Trail", car->transform());
    stroke->tag = "trail";
    stroke->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    stroke->AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  }
  const int before = Coin_manager::coins;
  Steps(90);
  ASSERT_TRUE(lm->finish);
  EXPECT_EQ(Coin_manager::coins - before, 45);
  EXPECT_EQ(Stored(0), 3);
  EXPECT_TRUE(level->finished) << "rolling off the far end of a won level is no fall";
  // Each scoring logs the gauge's fill.
  const auto& log = platform::Debug::Lines();
  EXPECT_EQ(std::count(log.begin(), log.end(), std::to_string(1.0f)), 1);
}

// The end notice: once the last level is passed, and gone with the panel.
TEST_F(LevelManagerTest, TheNextLevelStartsAfreshOnItsOwnStartAndTheLastShowsTheEnd) {
  FinishUsing(300.0f);
  lm->NextLevel();
  EXPECT_EQ(lm->curentLevel, 1);
  EXPECT_EQ(lm->levelNumber->text, "Lv. 2");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kLevelN), 1);
  EXPECT_EQ(uiManager->defaultLength, 800);
  EXPECT_FALSE(lm->finish);
  EXPECT_EQ(car->transform()->position(), platform::Vector3(10.0f, 2.0f, 0.0f));
  Step();
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("level").size(), 1u) << "the old level is gone";

  lm->NextLevel();
  ASSERT_EQ(lm->curentLevel, 2);
  lm->NextLevel();
  EXPECT_FALSE(lm->theEnd->activeSelf()) << "the last level is not passed yet";
  FinishUsing(0.0f);
  lm->NextLevel();
  EXPECT_EQ(lm->curentLevel, 2) << "no level past the last";
  EXPECT_TRUE(lm->theEnd->activeSelf());
  EXPECT_TRUE(testing_support::LogContains("End of the levels"));
  EXPECT_TRUE(testing_support::LogContains("3 3"));
  lm->Reload();  // retry
  EXPECT_FALSE(lm->theEnd->activeSelf());
}

// The pair holds the stored level first and the level that should start second.
class StoredLevelTest : public testing_support::LevelWorld,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StoredLevelTest, AStoredLevelTheGameDoesNotHaveStartsTheNearestOne) {
  const auto [stored, started] = GetParam();
  StoredPreferences::SetInt(StoredPreferences::kLevelN, stored);
  // The flag is set through the callback because the manager chooses its level while the scene is
  // being made; setting it afterwards would be too late.
  MakeLevelScene([](Level_manager& m) { m.loadFromSaved = true; });
  EXPECT_EQ(lm->curentLevel, started);
  EXPECT_EQ(lm->curlevel->name, "Level" + std::to_string(started));
  EXPECT_TRUE(testing_support::LogContains("there is no level " + std::to_string(stored)));
}

// The scene has levels 0 to 2, so 7 is brought down to 2 and -4 up to 0.
INSTANTIATE_TEST_SUITE_P(PastEitherEnd, StoredLevelTest,
                         ::testing::Values(std::pair{7, 2}, std::pair{-4, 0}));

// A stored level whose file did not load begins the next one that did, or,
// past the last of them, the last; from there the next is the one after
// the gap, or the end of the levels.
struct MissingLevel {
  int missing, stored, started, next;
};

class MissingLevelTest : public testing_support::LevelWorld,
                         public ::testing::WithParamInterface<MissingLevel> {};

TEST_P(MissingLevelTest, ALevelThatDidNotLoadIsPassedOver) {
  const MissingLevel c = GetParam();
  StoredPreferences::SetInt(StoredPreferences::kLevelN, c.stored);
  MakeLevelScene([&](Level_manager& m) {
    m.loadFromSaved = true;
    m.levels[static_cast<std::size_t>(c.missing)] = {};
  });
  EXPECT_EQ(lm->curentLevel, c.started);
  EXPECT_EQ(lm->curlevel->name, "Level" + std::to_string(c.started));
  EXPECT_EQ(lm->levelNumber->text, "Lv. " + std::to_string(c.started + 1));
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kLevelN), c.started);
  lm->NextLevel();
  EXPECT_EQ(lm->curentLevel, c.next);
  EXPECT_EQ(lm->levelNumber->text, "Lv. " + std::to_string(c.next + 1));
  EXPECT_EQ(car->transform()->position().x, 10.0f * static_cast<float>(c.next));
  EXPECT_EQ(testing_support::LogContains("End of the levels"), c.next == c.started);
}

INSTANTIATE_TEST_SUITE_P(OneOfThree, MissingLevelTest,
                         ::testing::Values(MissingLevel{1, 1, 2, 2}, MissingLevel{2, 2, 1, 1},
                                           MissingLevel{0, 0, 1, 2}, MissingLevel{1, 0, 0, 2}));

class LevelVideoTest : public LevelManagerTest {
 protected:
  void SetUp() override {
    LevelManagerTest::SetUp();
    // The service appears after the scene is built, so the manager has to cope with one that was
    // not there when it started.
    ads = std::make_unique<FakeRewardedVideo>();
  }
  void TearDown() override {
    // The service goes first, before the scene it reports to is torn down.
    ads.reset();
    LevelManagerTest::TearDown();
  }
  std::unique_ptr<FakeRewardedVideo> ads;
};

TEST_F(LevelVideoTest, ThreeStarsByVideoPayOnlyTheNewStars) {
  FinishUsing(700.0f);
  ASSERT_EQ(Stored(0), 1);
  const int before = Coin_manager::coins;
  lm->GetThreeStars();
  EXPECT_EQ(ads->shown, 1);
  ads->WatchToEnd();
  EXPECT_EQ(Coin_manager::coins - before, 30) << "two new stars; the video's 100 go back";
  EXPECT_EQ(Stored(0), 3);
  EXPECT_EQ(lm->starsCount, 3);
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_EQ(CoinsShown(*lm), "111") << "the finish paid for one, the video for two";
  EXPECT_FALSE(lm->getThreeStars->gameObject()->activeSelf());

  ads->FreeCoins();
  EXPECT_EQ(Coin_manager::coins - before, 130) << "the stars' listener went with its video";
}

// A request is remembered while no video is ready, and asking twice must not register it twice.
// Any video watched to the end then fulfils it, even one started by another button.
TEST_F(LevelVideoTest, ARequestMadeWhileNoVideoWasReadyIsGrantedByTheNextVideoOnce) {
  ads->ready = false;
  lm->SkipLevel();
  lm->SkipLevel();
  EXPECT_EQ(ads->shown, 0);
  EXPECT_EQ(lm->curentLevel, 0);

  ads->ready = true;
  const int before = Coin_manager::coins;
  ads->FreeCoins();
  EXPECT_EQ(lm->curentLevel, 1) << "one skip, however often it was asked for";
  // The free video's 100 coins pay for the waiting skip, so they are taken back. The next one
  // finds no request and its coins stay.
  EXPECT_EQ(Coin_manager::coins, before);

  ads->FreeCoins();
  EXPECT_EQ(lm->curentLevel, 1);
  EXPECT_EQ(Coin_manager::coins, before + 100);
}

TEST_F(LevelVideoTest, OneVideoGrantingTwoRequestsTakesItsCoinsBackOnce) {
  ads->ready = false;
  lm->SkipLevel();
  ads->ready = true;
  const int before = Coin_manager::coins;
  // The skip is already waiting when the hint starts the video, so a single reward has to serve
  // both.
  lm->Hint();
  ads->WatchToEnd();
  EXPECT_EQ(lm->curentLevel, 1);
  // The requests are granted in the order they were made. With the hint first it would have
  // belonged to level 0.
  EXPECT_TRUE(GameObject::Find("Hint1")) << "the hint of the level the skip led to";
  // Taking the coins back once per request would leave the balance 100 short.
  EXPECT_EQ(Coin_manager::coins, before);
}

// A skip does not pass the last level: no end notice.
TEST_F(LevelVideoTest, SkippingTheLastLevelStillTakesTheCoinsBack) {
  lm->NextLevel();
  lm->NextLevel();
  const int before = Coin_manager::coins;
  lm->SkipLevel();
  ads->WatchToEnd();
  EXPECT_FALSE(lm->theEnd->activeSelf());
  EXPECT_EQ(lm->curentLevel, 2);
  EXPECT_EQ(Coin_manager::coins, before);
}

TEST_F(LevelVideoTest, TheVideoButtonsFollowTheServiceInRealTimeWhileTheGameIsStopped) {
  // At this scale 40 steps add almost nothing to game time, so a check that waited on scaled time
  // would not come round and the buttons would keep their state.
  platform::Time::SetTimeScale(0.0001f);
  ads->ready = false;
  Steps(40);
  EXPECT_FALSE(lm->skipButton->interactable);
  EXPECT_FALSE(lm->hintButton->interactable);
  EXPECT_FALSE(lm->getThreeStars->interactable);
  ads->ready = true;
  Steps(40);
  EXPECT_TRUE(lm->skipButton->interactable);
  EXPECT_TRUE(lm->getThreeStars->interactable);

  ads.reset();
  // Set by hand after the service is gone, so a check that treated a missing service as ready
  // would switch it on again and be caught.
  lm->skipButton->interactable = false;
  Steps(40);
  EXPECT_FALSE(lm->skipButton->interactable) << "without a service the buttons stay as they are";
  lm->SkipLevel();
  EXPECT_EQ(lm->curentLevel, 0);
}

}  // namespace

namespace {

// The zone is 4 by 4 around (30, 0), far from the start at (0, 2), so the car is never in it
// unless a test puts it there.
class RestartZoneTest : public testing_support::LevelWorld {
 protected:
  // A restart zone at (30, 0), and the car given a shape to enter it with.
  void SetUp() override {
    LevelWorld::SetUp();
    MakeLevelScene();
    car->AddComponent<platform::BoxCollider2D>()->SetSize({1.0f, 0.5f});
    // Without gravity the car stays where it is placed, so its position afterwards tells only what
    // the restart did.
    car->GetComponent<platform::Rigidbody2D>()->SetGravityScale(0.0f);
    GameObject* zone = GameObject::Create("Restart");
    zone->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    auto* box = zone->AddComponent<platform::BoxCollider2D>();
    box->SetSize({4.0f, 4.0f});
    box->SetIsTrigger(true);
    zone->AddComponent<game::ReloadlLevelTrigger>();
    // A working car kept, so the reload builds it again (at the build position),
    // by a keeper that can build wheels as a scene's can.
    lm->saver->wheel = game::WheelTemplates::Wheel();
    GameObject* stroke = GameObject::Create("Trail", car->transform());
    stroke->tag = "trail";
    stroke->AddComponent<platform::PolygonCollider2D>()->SetPoints(
        {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {-0.5f, 0.2f}});
    // Saving comes after the stroke is attached, so there is a shape to keep. Without a kept car
    // the reload would have nothing to rebuild, and the start point would not be tested against
    // the build position.
    lm->saver->Saving();
    Step();
  }
  void DriveIntoTheZone() {
    // Places the car in the middle of the zone instead of driving it there; the steps that follow
    // let physics report the entry.
    car->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    Steps(3);
  }
};

// A restart zone starts the attempt again with the car on the start point,
// not where the reload's car load builds it; after a finish it does nothing.
TEST_F(RestartZoneTest, ItPutsTheCarBackOnTheStartPointButNotOnceTheLevelIsFinished) {
  DriveIntoTheZone();
  EXPECT_NEAR(car->transform()->position().x, 0.0f, 1e-3f) << "level 0 starts at (0, 2)";
  EXPECT_NEAR(car->transform()->position().y, 2.0f, 1e-3f);
  // The first entry has returned the car to the start, so the second call enters the zone anew.
  // The finish between them is the only difference, and this time the car must stay at 30.
  lm->Finish();
  DriveIntoTheZone();
  EXPECT_NEAR(car->transform()->position().x, 30.0f, 0.1f) << "a finished attempt stays finished";
  EXPECT_TRUE(lm->finishPanel->activeSelf());
}

}  // namespace
