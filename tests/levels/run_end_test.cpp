// The end of a run: the stall countdown on the car, the game-over sequence
// that every end goes through, and the restart from the game-over screen.
#include "base/run_end.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/game_clock.h"
#include "base/shared_values.h"
#include "base/sound_effects.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "driving/smooth_camera.h"
#include "economy/coin_manager.h"
#include "levels/game_over.h"
#include "levels/idle.h"
#include "levels/over_manager.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "workshop/massive.h"

namespace {

using game::GameOverShared;
using platform::GameObject;

// Gives the object an animation that grows it from half to full size in 0.5 s. The clip's name
// matters, since playback is asked about by name.
platform::Animation* WithClip(GameObject* go, const char* name) {
  platform::AnimationClip clip(name);
  clip.Scale("", {{0.0f, {0.5f, 0.5f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}});
  auto* anim = go->AddComponent<platform::Animation>();
  anim->AddClip(clip);
  return anim;
}

// Fixture for a run in progress: a camera with the workshop and follow components, a game-over
// object with its animated sprite, and a car with the stall check and its countdown label. Tests
// start the stall check or end the run directly, let frames pass, and compare what was heard,
// shown and switched off.
class RunEndTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    game::SoundEffects::player = [this](int n) { played.push_back(n); };
    camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<platform::Camera>();
    massive = camera->AddComponent<game::Massive>();
    follow = camera->AddComponent<game::SmoothCamera>();

    sprite = GameObject::Create("GameOverSprite");
    WithClip(sprite, "Game_over");
    over = GameObject::Create("Game_over")->AddComponent<game::Game_over>();
    over->gm_sprite = sprite;

    car = GameObject::Create("Car");
    // Kinematic, so gravity does not alter the velocity a test sets through Speed().
    car->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
    platform::Text* label = platform::UiFactory::CreateText(
        "coutdown", platform::UiFactory::CreateCanvas()->transform(), {}, "");
    WithClip(label->gameObject(), "coutdown");
    // Hidden at the start, because RunFor() takes an active label to mean that a number is on
    // show.
    label->gameObject()->SetActive(false);
    stall = car->AddComponent<game::idle>();
    stall->coutdown = label->gameObject();
    countdown = label;
    // The components get their first frame before the run is switched to full speed.
    Step();
    // The car runs: game time at full speed.
    game::MassiveShared::time = true;
    platform::Physics2D::SetAutoSimulation(true);
    Step();
  }
  void Speed(float vx, float vy = 0.0f) {
    car->GetComponent<platform::Rigidbody2D>()->SetVelocity({vx, vy});
  }
  int Played(int effect) const {
    return static_cast<int>(std::count(played.begin(), played.end(), effect));
  }
  // Runs frames of 1/100 s until `seconds` of game time have passed, noting
  // every number the countdown label shows and when the run ended.
  void RunFor(float seconds) {
    // The limit is in game time while each step is given a fixed frame length, so the slower the
    // game clock runs, the more frames this loop needs.
    const float end = platform::Time::time() + seconds;
    while (platform::Time::time() < end) {
      Step(0.01);
      // A number stays up for many frames but is noted only when it differs from the last one
      // noted, so a full countdown leaves just "3", "2", "1".
      if (countdown->gameObject()->activeSelf() &&
          (shown.empty() || shown.back() != countdown->text))
        shown.push_back(countdown->text);
      // Keeps the first frame in which the game over was seen; -1 means not yet.
      if (overAt < 0 && over->isGameOver) overAt = platform::Time::time();
    }
  }

  std::vector<int> played;
  std::vector<std::string> shown;
  float overAt = -1.0f;
  GameObject* camera = nullptr;
  game::Massive* massive = nullptr;
  game::SmoothCamera* follow = nullptr;
  GameObject* sprite = nullptr;
  game::Game_over* over = nullptr;
  GameObject* car = nullptr;
  game::idle* stall = nullptr;
  platform::Text* countdown = nullptr;
};

TEST_F(RunEndTest, AStandingCarCountsDownThreeTwoOneAndEndsTheRun) {
  ASSERT_EQ(GameOverShared::g.get(), over);
  ASSERT_EQ(game::IdleShared::instance.get(), stall);
  // The same total is looked for in the stored preferences at the end, so ending the run has to
  // have saved it.
  game::Coin_manager::coins = 42;
  const float first = platform::Time::time();
  game::IdleShared::instance->StartCheck();
  RunFor(4.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Played(game::SoundEffects::kCountdown), 3);
  EXPECT_EQ(Played(game::SoundEffects::kGameOver), 1);
  ASSERT_GE(overAt, 0.0f);
  // Three numbers of about a second each. The tolerance covers whole frames, as the end is noticed
  // only after the step in which it happens.
  EXPECT_NEAR(overAt - first, 3.0f, 0.1f);
  EXPECT_TRUE(stall->isOver);
  EXPECT_FALSE(countdown->gameObject()->activeSelf());
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kCoins), 42);
}

TEST_F(RunEndTest, ACarThatMovesOnIsSeenAtTheNextNumberAndTheRunGoesOn) {
  stall->StartCheck();
  // Leaves the car standing while "3" is still up, so the change of speed falls between two
  // checks.
  RunFor(0.3f);
  Speed(5.0f);
  // Reaches 4.3 s in all, past the 3 s at which an uninterrupted countdown would have ended the
  // run.
  RunFor(4.0f);
  // The next number is still written and ticks once, and the label goes.
  EXPECT_EQ(countdown->text, "2");
  EXPECT_EQ(Played(game::SoundEffects::kCountdown), 2);
  EXPECT_FALSE(countdown->gameObject()->activeSelf());
  EXPECT_FALSE(stall->isCountdown);
  EXPECT_FALSE(over->isGameOver);
}

TEST_F(RunEndTest, OnlyHorizontalSpeedAboveTheLimitCountsAsMoving) {
  struct Row {
    float vx, vy;
    bool counts;
  };
  // The limit itself still counts as standing, in either direction: 2.0 and -2.0 start a countdown
  // and 2.01 does not. A fall at 10 with no sideways speed starts one too.
  for (const Row r : {Row{2.0f, 0.0f, true}, Row{-2.0f, 0.0f, true}, Row{0.0f, -10.0f, true},
                      Row{2.01f, 0.0f, false}}) {
    // Clears the countdown left by the row before. Without this the last row would find
    // `isCountdown` still true and fail whatever its speed. No frame is run, so StartCheck() has
    // to decide at once.
    stall->StopAllRoutines();
    stall->isCountdown = false;
    Speed(r.vx, r.vy);
    stall->StartCheck();
    EXPECT_EQ(stall->isCountdown, r.counts) << r.vx << ", " << r.vy;
  }
}

TEST_F(RunEndTest, TheGameOverStopsTheWorkshopAndHoldsTheGameAfterItsAnimation) {
  GameOverShared::EndRunOnce();
  GameOverShared::EndRunOnce();  // the fall check again, while it runs
  EXPECT_TRUE(over->isGameOver);
  EXPECT_EQ(played, std::vector<int>{game::SoundEffects::kGameOver});
  // Goes through the normal Play() call, so a sound that is held back never reaches `player` and
  // is missing from `played`.
  game::SoundEffects::Play(game::SoundEffects::kCoin);
  EXPECT_EQ(Played(game::SoundEffects::kCoin), 0) << "only the game-over sound while it runs";
  EXPECT_FALSE(massive->enabled());
  EXPECT_FALSE(follow->enabled());
  EXPECT_FALSE(stall->enabled());
  EXPECT_TRUE(sprite->activeSelf());
  EXPECT_TRUE(sprite->GetComponent<platform::Animation>()->IsPlaying("Game_over"));

  // Outlasts the 0.5 s clip and leaves time for what follows it: game time is switched off, the
  // game-over component and its animation are disabled, and other sounds are allowed again.
  RunFor(1.6f);
  EXPECT_FALSE(game::MassiveShared::time);
  EXPECT_FALSE(over->enabled());
  EXPECT_FALSE(sprite->GetComponent<platform::Animation>()->enabled());
  EXPECT_FALSE(game::SoundEffects::stop);
}

// Ending the run disables the stall component, yet its countdown carries on to zero and tries to
// end the run a second time. That late end must not repeat the game-over sound or release the hold
// on the clock.
TEST_F(RunEndTest, ARunEndedWhileTheNumbersRunEndsOnce) {
  stall->StartCheck();
  // Halfway through the countdown, with about 1.5 s of game time still to go.
  RunFor(1.5f);
  GameOverShared::EndRunOnce();  // a hazard
  // The numbers run out in game time, which the held game over all but
  // stops: frames as long as the clock takes them get there in a few
  // hundred, where frames of 1/100 s took millions.
  constexpr int kMostFrames = 20000;
  // The frame limit makes a countdown that never finishes fail the assertion below instead of
  // hanging the test.
  for (int frame = 0; stall->isCountdown && frame < kMostFrames; ++frame) Step(1.0 / 3.0);
  ASSERT_FALSE(stall->isCountdown) << "the numbers have not run out";
  EXPECT_TRUE(stall->isOver);
  EXPECT_TRUE(game::GameClock::Holds(game::GameClock::Hold::kGameOver));
  EXPECT_EQ(Played(game::SoundEffects::kGameOver), 1);
}

// A probe that notes whether the loading indicator was shown before its
// scene went.
struct ShownProbe : platform::Behaviour {
  // Static, so the answer outlives the probe, which is destroyed with its scene.
  static inline bool shown = false;
  void OnEnable() override { shown = true; }
};

class RestartTest : public testing_support::World {};

TEST_F(RestartTest, ARestartWhileTheGameIsStoppedShowsTheLoadingIndicatorAndBuildsTheSceneAnew) {
  int builds = 0;
  game::over_manager* manager = nullptr;
  // The builder runs again on reload, so it counts its runs and points `manager` at the new object
  // each time. The indicator is made inactive before the probe is added, so only a later
  // activation sets `shown`.
  LoadScene([&] {
    ++builds;
    GameObject* loading = GameObject::Create("Loading");
    loading->SetActive(false);
    loading->AddComponent<ShownProbe>();
    manager = GameObject::Create("over")->AddComponent<game::over_manager>();
    manager->loading = loading;
  });
  ShownProbe::shown = false;
  Step();
  // With game time almost stopped, a fade that waited on it would not finish within the 50 frames
  // below.
  platform::Time::SetTimeScale(0.0001f);
  // Stands for a game over that was silencing other sounds; Reload() has to lift this at once,
  // before any frame passes.
  game::SoundEffects::stop = true;
  manager->Reload();
  EXPECT_FALSE(game::SoundEffects::stop);
  Steps(20);
  EXPECT_EQ(builds, 1) << "the fade comes first";
  // The rebuild must come after frame 20 and by frame 50.
  Steps(30);
  EXPECT_EQ(builds, 2);
  // The new scene's indicator starts inactive too, so the flag can only come from the old one
  // being shown.
  EXPECT_TRUE(ShownProbe::shown);
}

}  // namespace
