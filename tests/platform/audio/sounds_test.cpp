#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/core/shared_state.h"

namespace {

using game::Sounds;

class SoundsTest : public testing_support::World {};

float Peak(const std::vector<float>& s) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

// Covers the half-open range [from, to), which must not be empty, because the sum is divided by
// its length. The squares add up in double so that long clips lose little precision.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Largest jump between neighbouring samples, wrapping from the end to the start.
float LargestStep(const std::vector<float>& s, bool wrap) {
  // Starting at index 1 gives 0 for an empty or one-sample clip, but wrap also reads front and
  // back and so needs at least one sample. The seam test passes false: with true, the jump under
  // test would be part of its own limit.
  float m = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return wrap ? std::max(m, std::fabs(s.front() - s.back())) : m;
}

TEST_F(SoundsTest, EverySoundIsAudibleAndWithinRange) {
  struct Expect {
    const char* name;
    float minSeconds;
    float maxSeconds;
  };
  const Expect expected[] = {
      {Sounds::kCoin, 0.2f, 0.8f},           {Sounds::kStrokeCut, 0.2f, 1.0f},
      {Sounds::kWheelOff, 0.2f, 1.0f},       {Sounds::kGameOver, 1.0f, 3.0f},
      {Sounds::kCountdownTick, 0.03f, 0.3f}, {Sounds::kFinish, 0.8f, 3.0f},
      {Sounds::kEngine, 0.5f, 4.0f},         {Sounds::kMusic, 4.0f, 30.0f},
      {Sounds::kExplosion, 0.4f, 2.0f},
  };
  ASSERT_EQ(Sounds::Names().size(), std::size(expected));
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    auto clip = Sounds::Get(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), e.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), Sounds::kSampleRate);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    const float peak = Peak(clip->data());
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    const auto& d = clip->data();
    // No offset: a sound that sits off zero thumps as it starts and stops.
    double sum = 0.0;
    for (float v : d) sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<double>(d.size())), 0.01);
    // Effects start from silence and fade out rather than stop dead: their
    // first sample and their last 5 ms are near silence.
    if (std::string(e.name) != Sounds::kEngine && std::string(e.name) != Sounds::kMusic) {
      EXPECT_LT(std::fabs(d.front()), 0.05f);
      EXPECT_LT(Rms(d, d.size() - 110, d.size()), 0.02f);
    }
  }
}

TEST_F(SoundsTest, TheSixEffectsComeInEffectNumberOrder) {
  const auto effects = Sounds::Effects();
  const std::vector<std::string> names = {"coin",      "stroke_cut",     "wheel_off",
                                          "game_over", "countdown_tick", "finish"};
  ASSERT_EQ(effects.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(effects[i]->name(), names[i]);
  // And they are different sounds, not one clip under six names.
  for (std::size_t i = 0; i < effects.size(); ++i)
    for (std::size_t j = i + 1; j < effects.size(); ++j)
      EXPECT_NE(effects[i]->data(), effects[j]->data());
}

TEST_F(SoundsTest, LoopsHaveNoSeam) {
  for (const char* name : {Sounds::kEngine, Sounds::kMusic}) {
    SCOPED_TRACE(name);
    const auto& d = Sounds::Get(name)->data();
    // The jump from the last sample back to the first is no larger than the
    // jumps inside the sound.
    EXPECT_LE(std::fabs(d.front() - d.back()), LargestStep(d, false));
    // A silent clip would pass the seam check with 0 <= 0, so the loop must also be loud enough to
    // hear.
    EXPECT_GT(Rms(d, 0, d.size()), 0.05f);
  }
}

TEST_F(SoundsTest, SoundsAreMadeOnceAndTheSameEveryRun) {
  auto first = Sounds::Get(Sounds::kExplosion);
  EXPECT_EQ(Sounds::Get(Sounds::kExplosion), first);  // shared, not made again
  // The samples are copied before the reset so that the later comparison rests on values, not on
  // the old clip. After ProgramStart the pointer differs while the samples match, which shows that
  // nothing left over from the first build affects the second.
  const std::vector<float> samples = first->data();
  platform::SharedState::ProgramStart();
  auto again = Sounds::Get(Sounds::kExplosion);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->data(), samples);
}

TEST_F(SoundsTest, AnUnknownNameIsLogged) {
  EXPECT_EQ(Sounds::Get("trumpet"), nullptr);
  EXPECT_TRUE(testing_support::LogContains("no sound named 'trumpet'"));
}

}  // namespace
