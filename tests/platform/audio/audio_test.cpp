/*
 * Checks sound playback from two sides: what a source says about itself, and what the audio system
 * recorded as played, reports as audible or has running on the device. A source is given a clip
 * and told to play; the system takes this up during the next frame, so tests step the world before
 * they read its records. The list of plays only grows, while the audible list describes the
 * present moment. Most tests run on the silent back end, where frame lengths alone drive playback;
 * the mixer tests at the end open a real one, and clip repair is tested without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "common/world.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/time/time.h"

namespace {

using platform::AudioClip;
using platform::AudioListener;
using platform::AudioSource;
using platform::AudioSystem;

// A mono sine at half amplitude that lasts `seconds`: half a second at the default rate is 4000
// samples. The name is what the play records and the audible list show.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int rate = 8000) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
  return AudioClip::Create(name, std::move(samples), 1, rate);
}

// Fixture that puts the silent audio system into the engine, so tests need no sound device and
// read its records through `audio`.
class AudioTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    audio = &engine->GetOrAddSystem<AudioSystem>(true);
  }

  // Makes an object with one source on it. The object's name turns up as the source in the play
  // records; a null clip is allowed and leaves the source empty.
  AudioSource* Source(const std::string& objectName, std::shared_ptr<AudioClip> clip) {
    auto* s = platform::GameObject::Create(objectName)->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }

  // Names of the clips heard at this moment, without those that are muted, paused or finished.
  std::vector<std::string> AudibleClips() const {
    std::vector<std::string> out;
    for (const auto& a : audio->Audible()) out.push_back(a.clip);
    return out;
  }

  AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, TheSilentBackEndRecordsWhatPlayedAndPlaybackEnds) {
  AudioSource* s = Source("Coin", Tone("coin", 0.5f));
  s->SetVolume(0.4f);
  s->Play();
  // The play is recorded in this frame, not by Play itself, and carries this frame's number.
  Step();
  ASSERT_EQ(audio->played().size(), 1u);
  const platform::AudioPlayRecord& r = audio->played()[0];
  EXPECT_EQ(r.clip, "coin");
  EXPECT_EQ(r.source, "Coin");
  EXPECT_FLOAT_EQ(r.volume, 0.4f);
  EXPECT_FALSE(r.loop);
  EXPECT_EQ(r.frame, platform::Time::frameCount());
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(audio->Audible().size(), 1u);
  EXPECT_FLOAT_EQ(audio->Audible()[0].volume, 0.4f);

  Steps(3, 0.1);
  EXPECT_NEAR(s->time(), 1.0 / 60 + 0.3, 1e-4);  // it played through the first frame too
  // 1/60 + 0.6 is about 0.62 s, past the end at 0.5 s. The source then stops by itself, and ending
  // adds no record.
  Steps(3, 0.1);                                 // past the clip's half second
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(audio->Audible().empty());
  EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(AudioTest, OnlyTheLastPlayOfAFrameIsHeard) {
  // The effects player puts the clip into its one source and plays it.
  AudioSource* sfx = Source("Sfx", nullptr);
  // Both plays fall between two frames on one source, so the system finds only the later clip and
  // "coin" leaves no trace.
  sfx->SetClip(Tone("coin", 1.0f));
  sfx->Play();
  sfx->SetClip(Tone("tick", 1.0f));
  sfx->Play();
  Step();
  ASSERT_EQ(audio->played().size(), 1u);
  EXPECT_EQ(audio->played()[0].clip, "tick");

  // Played again while playing: starts over, and is recorded again.
  Step(0.2);
  sfx->Play();
  // The position goes back to zero in Play itself, before the next frame.
  EXPECT_EQ(sfx->time(), 0.0f);
  Step();
  EXPECT_EQ(audio->played().size(), 2u);

  // Played and stopped within a frame: nothing reached the ear.
  sfx->Play();
  sfx->Stop();
  Step();
  EXPECT_EQ(audio->played().size(), 2u);
  EXPECT_TRUE(audio->Audible().empty());
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOne) {
  AudioSource* s = Source("Engine", Tone("engine", 1.0f));
  struct Case {
    float set;
    float expect;
  };
  const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f},
                        {1.7f, 1.0f}, {0.0f, 0.0f},
                        {1.0f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
  // Values outside the range are pulled to the nearer end, infinity included.
  for (const Case& c : cases) {
    s->SetVolume(c.set);
    EXPECT_FLOAT_EQ(s->volume(), c.expect) << "set " << c.set;
  }
  s->SetVolume(0.6f);
  // Not a number has no nearer end, so the call is refused with a log message and the volume keeps
  // its last value.
  s->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(s->volume(), 0.6f);
  EXPECT_TRUE(testing_support::LogContains("not a number"));

  // A fade made of relative steps stops at the ends.
  s->SetVolume(0.98f);
  s->SetVolume(s->volume() + 0.05f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  // 25 steps of 0.05 add up to 1.25, more than the whole range, so the last ones push against
  // zero.
  for (int i = 0; i < 25; ++i) s->SetVolume(s->volume() - 0.05f);
  EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioTest, LoopStopAndMute) {
  AudioSource* s = Source("Music", Tone("music", 0.25f));
  s->SetLoop(true);
  s->Play();
  // One second is four times the length of the clip; the position wraps and so stays below 0.25.
  Steps(10, 0.1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.25f);
  EXPECT_TRUE(audio->played()[0].loop);

  s->SetMute(true);
  const float before = s->time();
  // Shorter than the clip on purpose: after a whole 0.25 s the loop would be back at the same
  // position and the comparison below would prove nothing.
  Step(0.05);
  EXPECT_TRUE(s->isPlaying());  // muted sound goes on, unheard
  EXPECT_NE(s->time(), before);
  EXPECT_TRUE(audio->Audible().empty());
  s->SetMute(false);
  Step();
  EXPECT_EQ(AudibleClips(), std::vector<std::string>{"music"});

  s->Stop();
  Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(audio->Audible().empty());
  // Looping round, muting and unmuting are not new plays, so there is still one record.
  EXPECT_EQ(audio->played().size(), 1u);
}

TEST_F(AudioTest, ThePauseHoldsEverySourceAndNewOnesWait) {
  AudioSource* music = Source("Music", Tone("music", 2.0f));
  music->SetLoop(true);
  music->Play();
  Step(0.1);
  Step(0.1);
  AudioListener::SetPause(true);
  // While paused, the position must stay at exactly this value, though the source still counts as
  // playing.
  const float held = music->time();
  Steps(5, 0.1);
  EXPECT_EQ(music->time(), held);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(audio->Audible().empty());

  AudioSource* sfx = Source("Sfx", Tone("coin", 1.0f));
  // A play during the pause is accepted and recorded, marked as paused, but its position stays at
  // zero until the pause ends.
  sfx->Play();
  Steps(3, 0.1);
  EXPECT_EQ(sfx->time(), 0.0f);
  ASSERT_EQ(audio->played().size(), 2u);
  EXPECT_TRUE(audio->played()[1].paused);

  AudioListener::SetPause(false);
  Step(0.1);
  // Both go on from where they were held: the music from `held`, the effect from its beginning.
  EXPECT_NEAR(music->time(), held + 0.1f, 1e-4);
  EXPECT_NEAR(sfx->time(), 0.1f, 1e-4);
  EXPECT_EQ(audio->Audible().size(), 2u);

  AudioListener::SetPause(true);
  // The pause belongs to the listener as a whole, not to one source, so it would carry over into
  // the next run if the program start did not reset it.
  platform::SharedState::ProgramStart();  // every run starts with sound on
  EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioTest, PlaybackRunsInRealTimeWhileTheGameIsStopped) {
  AudioSource* s = Source("Engine", Tone("engine", 2.0f));
  s->Play();
  // Five frames of 0.1 s are half a second of real time but only 0.00005 s of game time; the
  // position must follow the former.
  platform::Time::SetTimeScale(0.0001f);
  Steps(5, 0.1);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4);
}

TEST_F(AudioTest, TheListenerVolumeScalesWhatIsHeard) {
  AudioSource* s = Source("Music", Tone("music", 2.0f));
  s->SetVolume(0.5f);
  s->Play();
  AudioListener::SetVolume(0.5f);
  Step();
  ASSERT_EQ(audio->Audible().size(), 1u);
  // The source's 0.5 times the listener's 0.5. The listener's own volume is held within the same
  // limits, so 3 becomes 1.
  EXPECT_FLOAT_EQ(audio->Audible()[0].volume, 0.25f);
  AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, SourcesSwitchedOffOrWithoutAClipStayQuiet) {
  AudioSource* none = Source("Empty", nullptr);
  none->Play();
  EXPECT_FALSE(none->isPlaying());
  EXPECT_TRUE(testing_support::LogContains("Play() without a clip"));

  AudioSource* s = Source("Horn", Tone("horn", 2.0f));
  s->Play();
  Step();
  // Switching the object off stops the sound at once, without a frame in between, and a Play while
  // it is off is refused with a log message.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(testing_support::LogContains("cannot play while switched off"));

  // With this set, switching the object on again starts the clip without a call to Play.
  s->playOnAwake = true;
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  s->SetClip(Tone("other", 1.0f));  // another clip stops the sound
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ADestroyedSourceFallsSilent) {
  AudioSource* s = Source("Bomb", Tone("bang", 2.0f));
  s->Play();
  Step();
  // The source is never told to stop. The two frames give the object time to go and the system
  // time to drop its sound.
  platform::Destroy(s->gameObject());
  Step();
  Step();
  EXPECT_TRUE(audio->Audible().empty());
}

TEST_F(AudioTest, PlayingWithNoAudioInstalledInstallsTheSilentOne) {
  // `audio` pointed to the system removed here, so the rest of the test asks the engine for the
  // new one.
  engine->RemoveSystem(audio);
  ASSERT_EQ(engine->GetSystem<AudioSystem>(), nullptr);
  AudioSource* s = Source("Coin", Tone("coin", 1.0f));
  s->Play();
  Step();
  AudioSystem* installed = engine->GetSystem<AudioSystem>();
  ASSERT_NE(installed, nullptr);
  EXPECT_TRUE(installed->silent());
  ASSERT_EQ(installed->played().size(), 1u);
}

// There is no World here, so the test quiets and clears the log itself; otherwise messages from
// earlier tests could satisfy LogContains.
TEST(AudioClipTest, ImpossibleClipsAreRepairedAndSaySo) {
  platform::Debug::SetQuiet(true);
  platform::Debug::Clear();
  // 8000 values in two channels are 4000 samples per channel, half a second at 8000 a second.
  auto stereo = AudioClip::Create("s", std::vector<float>(8000, 0.1f), 2, 8000);
  EXPECT_EQ(stereo->samples(), 4000);
  EXPECT_FLOAT_EQ(stereo->length(), 0.5f);

  // Three faults at once, each repaired and logged: no channels become one, the negative frequency
  // becomes 44100, and the value that is not a number becomes silence.
  auto bad = AudioClip::Create("bad", {0.1f, std::nanf(""), 0.3f}, 0, -5);
  EXPECT_EQ(bad->channels(), 1);
  EXPECT_EQ(bad->frequency(), 44100);
  EXPECT_EQ(bad->data()[1], 0.0f);
  EXPECT_TRUE(testing_support::LogContains("0 channels is impossible"));
  EXPECT_TRUE(testing_support::LogContains("frequency -5"));
  EXPECT_TRUE(testing_support::LogContains("not numbers"));

  // Three values do not fill two channels evenly, so a zero is added to complete the last pair.
  auto partial = AudioClip::Create("p", {0.1f, 0.2f, 0.3f}, 2, 8000);
  EXPECT_EQ(partial->data().size(), 4u);
  EXPECT_EQ(partial->data()[3], 0.0f);

  // The offset counts samples per channel, not single values: 3999 is the last of 4000, with room
  // for just one stereo pair. A third value does not fit, and a refused call leaves both the data
  // and the version as they were.
  EXPECT_TRUE(stereo->SetData({0.5f, 0.5f}, 3999));
  EXPECT_EQ(stereo->version(), 1u);
  EXPECT_FALSE(stereo->SetData({0.5f, 0.5f, 0.5f}, 3999));  // would run past the end
  EXPECT_FALSE(stereo->SetData({0.5f}, -1));
  EXPECT_EQ(stereo->version(), 1u);
  EXPECT_EQ(stereo->data().size(), 8000u);
}

// The real device path. This machine has no sound card, so it exercises the
// fallback to the dummy driver, which still runs the mixer.
class MixerTest : public AudioTest {
 protected:
  // Calls World's SetUp directly and skips AudioTest's, so no silent system is installed. `audio`
  // stays null until a test sets it.
  void SetUp() override { World::SetUp(); }
};

TEST_F(MixerTest, AMachineWithoutADeviceFallsBackToTheDummyDriver) {
  // A driver that cannot exist makes the first attempt fail wherever the
  // test runs, sound card or not.
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The driver name has to be in the environment when the system is built. It is removed right
    // afterwards, so that systems built later in this process do not see it.
    AudioSystem mixer(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(mixer.silent());
    EXPECT_EQ(mixer.driver(), "dummy");
    EXPECT_TRUE(testing_support::LogContains("falling back to the dummy driver"));
  }
}

TEST_F(MixerTest, SourcesPlayThroughTheMixer) {
  // The engine owns the system; `audio` only points to it.
  audio = &static_cast<AudioSystem&>(engine->AddSystem(std::make_unique<AudioSystem>(false)));
  ASSERT_FALSE(audio->silent());
  // Stereo at another rate than the device's, so the clip is converted.
  std::vector<float> samples(2 * 11025);
  // One second of stereo square wave: values lie in left-right pairs, so 20 high and 20 low ones
  // are 10 samples of each per channel.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 40 < 20) ? 0.3f : -0.3f;
  AudioSource* a = Source("A", AudioClip::Create("stereo", std::move(samples), 2, 11025));
  AudioSource* b = Source("B", Tone("mono", 0.5f));
  a->SetLoop(true);
  a->Play();
  b->Play();
  Step(0.1);
  EXPECT_EQ(audio->PlayingOnDevice(), 2);
  a->SetVolume(0.2f);
  AudioListener::SetPause(true);
  Step(0.1);
  // Pausing silences both on the device, though neither has been stopped.
  EXPECT_EQ(audio->PlayingOnDevice(), 0);
  AudioListener::SetPause(false);
  // With the 0.1 s before the pause this makes 0.9 s, longer than B's half second; A loops and
  // goes on.
  Steps(8, 0.1);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(audio->played().size(), 2u);
  platform::Destroy(a->gameObject());
  Step();
  // A source made after one was destroyed takes over its channel.
  Source("C", Tone("again", 0.5f))->Play();
  Step();
  EXPECT_EQ(AudibleClips(), std::vector<std::string>{"again"});
  EXPECT_EQ(audio->PlayingOnDevice(), 1);
  EXPECT_FALSE(testing_support::LogContains("cannot be"));  // no clip failed to convert or play
}

}  // namespace
