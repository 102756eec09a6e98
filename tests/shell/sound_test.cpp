// The effects player and the sound controls, in a world with the recording
// audio back-end: what reached the sound device, frame by frame.
#include "shell/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_clock.h"
#include "base/shared_values.h"
#include "base/sound_effects.h"
#include "common/world.h"
#include "content/sounds.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/time/time.h"
#include "shell/play_sfx.h"

namespace {

using game::SoundEffects;

class SoundTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The engine owns the system, and the fixture only borrows it. World::SetUp has to run first,
    // as the engine is used here.
    audio = &engine->GetOrAddSystem<platform::AudioSystem>(true);
  }

  game::PlaySfx* Player() {
    platform::GameObject* go = platform::GameObject::Create("Sfx");
    // The source is already on the object when the player is added.
    go->AddComponent<platform::AudioSource>();
    auto* player = go->AddComponent<game::PlaySfx>();
    player->clips = game::Sounds::Effects();
    return player;
  }

  // The clips that reached the device since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& r : audio->played()) out.push_back(r.clip);
    // Reading empties the record, so a sound left unread would turn up in the next check.
    audio->ClearPlayed();
    return out;
  }

  platform::AudioSystem* audio = nullptr;
};

TEST_F(SoundTest, WhileTheGameOverRunsOnlyItsOwnSoundPlays) {
  Player();
  // Listed by effect number, so names[n] is the clip that Play(n) should start.
  const std::vector<std::string> names = {"coin",      "stroke_cut",     "wheel_off",
                                          "game_over", "countdown_tick", "finish"};
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(names[static_cast<std::size_t>(n)]);
    // The flag is static, so each pass sets it and clears it again, and the last pass leaves it
    // off for later tests.
    SoundEffects::stop = true;
    SoundEffects::Play(n);
    Step();
    // With the flag up, effect 0 leaves the record empty, while kGameOver still gets through.
    EXPECT_EQ(Heard(), n == SoundEffects::kGameOver ? std::vector<std::string>{"game_over"}
                                                    : std::vector<std::string>{});
    SoundEffects::stop = false;
    game::PlaySfx::Play(n);
    Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{names[static_cast<std::size_t>(n)]});
  }
}

TEST_F(SoundTest, OfTwoEffectsInOneFrameOnlyTheLaterIsHeard) {
  Player();
  // Both requests come before the step, and the second takes the place of the first.
  SoundEffects::Play(SoundEffects::kCoin);
  SoundEffects::Play(SoundEffects::kFinish);
  Step();
  EXPECT_EQ(Heard(), std::vector<std::string>{"finish"});
  Steps(3);
  // A new one cuts off the one still playing.
  SoundEffects::Play(SoundEffects::kCountdown);
  Step();
  EXPECT_EQ(Heard(), std::vector<std::string>{"countdown_tick"});
  // The record lists only what was started. What still sounds has to be asked for separately, and
  // a single entry shows that "finish" was cut off.
  ASSERT_EQ(audio->Audible().size(), 1u);
  EXPECT_EQ(audio->Audible()[0].clip, "countdown_tick");
}

TEST_F(SoundTest, WithoutAPlayerEffectsGoUnheardAndAnUnknownNumberIsAFault) {
  // This request is not kept for later: the player made below stays silent at its first step.
  SoundEffects::Play(SoundEffects::kCoin);
  Step();
  EXPECT_TRUE(Heard().empty());

  game::PlaySfx* player = Player();
  EXPECT_EQ(game::PlaySfx::instance.get(), player);
  {
    // The six effects are numbered 0 to 5, so 6 and -1 lie just outside at either end. The block
    // ends the tolerance before the next step.
    platform::SceneCheck::Tolerate tolerate;
    SoundEffects::Play(6);
    SoundEffects::Play(-1);
    EXPECT_EQ(tolerate.count(), 2);
  }
  Step();
  EXPECT_TRUE(Heard().empty());

  // The object is gone after the step, so from here on the test goes through the static instance
  // and no longer through its own pointer.
  platform::Destroy(player->gameObject());
  Step();
  SoundEffects::Play(SoundEffects::kCoin);
  Step();
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(game::PlaySfx::instance.get(), nullptr);
}

TEST_F(SoundTest, ControlsBeginTheSceneUnpausedAndShowTheMuteTheyFind) {
  game::MassiveShared::time = true;  // a car runs, and the last scene was paused
  game::GameClock::Set(game::GameClock::Hold::kPaused, true);
  game::Sound::mute = true;
  auto* on = platform::GameObject::Create("SoundOn");
  auto* off = platform::GameObject::Create("SoundOff");
  auto* sound = platform::GameObject::Create("Sound")->AddComponent<game::Sound>();
  // Checked before any step: adding the controls is enough to lift the pause.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(game::GameClock::Holds(game::GameClock::Hold::kPaused));
  int made = 0;
  // Filled in before the first step, which is when the music is made and the buttons are set. The
  // builder only counts its runs.
  sound->sound = {"Music", [&made](platform::GameObject&) { ++made; }};
  // The first button shows while sound is on, the second while it is muted.
  sound->buttons = {on, off};
  Step();
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_TRUE(platform::AudioListener::pause());
  EXPECT_EQ(made, 1);
  // Play lifts the mute at once, with no step in between.
  sound->Play();
  EXPECT_FALSE(platform::AudioListener::pause());
  EXPECT_FALSE(game::Sound::mute);
  // A second set of controls in the run makes no second music.
  auto* again = platform::GameObject::Create("Sound2")->AddComponent<game::Sound>();
  // The same counting builder is handed over, so a second music would raise the count to 2.
  again->sound = sound->sound;
  again->buttons = {on, off};
  Step();
  EXPECT_EQ(made, 1);
  // The mute was lifted above, and the new controls show that state on the same two buttons.
  EXPECT_TRUE(on->activeSelf());
}

}  // namespace
