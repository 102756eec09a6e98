/*
 * Plays generated sine clips through a SoftwareMixer and measures the peak of what Mix writes, so
 * no audio device is needed. Each test adds a voice, starts a clip on it and pulls frames. Mixed
 * frames are the only clock here: clip and mix lengths are chosen so that a sound is still
 * running, or has ended, at a known sample.
 */
#include "platform/audio/software_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

using platform::AudioClip;
using platform::SoftwareMixer;

std::shared_ptr<const AudioClip> Sine(float seconds, float amplitude, int rate, int channels = 1,
                                      float hz = 440.0f) {
  const std::size_t frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          amplitude *
          std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::Create("sine", std::move(samples), channels, rate);
}

std::vector<float> Mix(SoftwareMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames * m.channels()));
  m.Mix(out.data(), frames);
  return out;
}

// The range counts samples, not frames, so a stereo frame takes two. An empty range gives 0, so a
// check for silence proves something only if its start lies inside the buffer.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(SoftwareMixerTest, LoudSoundsTogetherStayWithinFullScaleAndTheLevelComesBack) {
  SoftwareMixer m(22050, 2);
  // Three sounds near full scale, in phase: 2.7 summed.
  for (int i = 0; i < 3; ++i) m.Play(m.AddVoice(), Sine(0.3f, 0.9f, 22050), false, 1.0f);
  const int quiet = m.AddVoice();
  // 6615 frames, exactly the length of the three clips, so the next mix starts after they have
  // ended.
  const std::vector<float> loud = Mix(m, 22050 * 3 / 10);
  EXPECT_LE(Peak(loud), 1.0f);
  EXPECT_GT(Peak(loud), 0.9f) << "turned down to the ceiling, not far below it";
  // Once they have ended, a quiet sound is heard at its own level again.
  m.Play(quiet, Sine(1.0f, 0.3f, 22050), false, 1.0f);
  const std::vector<float> after = Mix(m, 22050);
  // Only the second half is measured, which gives the level half a second to come back up.
  EXPECT_NEAR(Peak(after, after.size() / 2), 0.3f, 0.01f);
}

TEST(SoftwareMixerTest, ClipsOfAnotherRateOrChannelCountKeepTheirLengthAndLevel) {
  SoftwareMixer mono(22050, 1);
  const int v = mono.AddVoice();
  mono.Play(v, Sine(0.5f, 0.5f, 11025, 2, 200.0f), false, 0.5f);
  const std::vector<float> out = Mix(mono, 22050);
  EXPECT_NEAR(Peak(out, 0, 10000), 0.25f, 0.01f);  // both channels folded, at half volume
  // The clip has 5512 frames at 11025 Hz, about 11024 at the mixer's 22050, so the sound is over
  // before sample 11050.
  EXPECT_EQ(Peak(out, 11050), 0.0f) << "half a second of clip is half a second of mix";
  EXPECT_FALSE(mono.Playing(v));
}

TEST(SoftwareMixerTest, PausedTheMixIsSilentAndEveryVoiceHoldsItsPlace) {
  SoftwareMixer m(8000, 1);
  const int v = m.AddVoice();
  m.Play(v, Sine(0.25f, 0.5f, 8000), false, 1.0f);
  Mix(m, 1000);
  m.SetPaused(true);
  // 8000 frames are four times the clip's length: a voice that moved on while paused would have
  // nothing left to play below.
  EXPECT_EQ(Peak(Mix(m, 8000)), 0.0f);
  EXPECT_FALSE(m.Playing(v));
  m.SetPaused(false);
  // The other 1000 frames of the clip are still to come, then silence.
  const std::vector<float> rest = Mix(m, 2000);
  EXPECT_GT(Peak(rest, 0, 1000), 0.4f);
  EXPECT_EQ(Peak(rest, 1001), 0.0f);
}

TEST(SoftwareMixerTest, APlayCutsOffTheVoicesSoundAndAFreedVoiceIsSilent) {
  SoftwareMixer m(8000, 1);
  const int v = m.AddVoice();
  m.Play(v, Sine(1.0f, 0.8f, 8000), true, 1.0f);
  Mix(m, 100);
  m.Play(v, Sine(0.1f, 0.2f, 8000), false, 1.0f);
  // A peak of 0.2 shows the 0.8 sound is gone, not mixed underneath.
  EXPECT_NEAR(Peak(Mix(m, 800)), 0.2f, 0.01f);
  m.Play(v, Sine(1.0f, 0.8f, 8000), true, 1.0f);
  m.FreeVoice(v);
  EXPECT_EQ(Peak(Mix(m, 100)), 0.0f);
  EXPECT_EQ(m.AddVoice(), v) << "a freed voice is handed out again";
}

}  // namespace
