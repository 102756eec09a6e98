// The screen fader: its states, the bounds a frame late, the paused screen
// kept clear, and the cover it draws.
#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/render/overlay.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "shell/screen_fader.h"

namespace {

using game::ScreenFader;
using State = ScreenFader::FadeState;

// Steps a screen fader through frames of 1/60 s and compares its opacity, state and drawn cover
// with values worked out by hand. The helper sets the state on an inactive object and then
// activates it, because creation picks the starting opacity from the state. After that each
// running frame moves fadeBalance, fadeColor.a follows it, and the state switches to its end value
// a frame after the bound is reached. Time scale and screen size are global, so they are set
// before the steps that depend on them.
class FaderTest : public testing_support::World {
 protected:
  ScreenFader* Fader(State initial) {
    auto* go = platform::GameObject::Create("Fader");
    go->SetActive(false);  // the scene sets the state before creation runs
    auto* f = go->AddComponent<ScreenFader>();
    f->fadeState = initial;
    go->SetActive(true);
    return f;
  }
};

TEST_F(FaderTest, StatesAsStoredIntegers) {
  // Pins each state to its number, so inserting or reordering an enumerator fails here.
  EXPECT_EQ(static_cast<std::int32_t>(State::In), 0);
  EXPECT_EQ(static_cast<std::int32_t>(State::Out), 1);
  EXPECT_EQ(static_cast<std::int32_t>(State::Stop), 2);
  EXPECT_EQ(static_cast<std::int32_t>(State::InEnd), 3);
  EXPECT_EQ(static_cast<std::int32_t>(State::OutEnd), 4);
}

TEST_F(FaderTest, CreationStartsClearForInAndCoveredForOut) {
  struct Case {
    State state;
    float before;
    float after;
  };
  for (Case k :
       {Case{State::In, 0.6f, 0.0f}, Case{State::Out, 0.6f, 1.0f}, Case{State::Stop, 0.6f, 0.6f}}) {
    auto* go = platform::GameObject::Create("Fader");
    go->SetActive(false);
    auto* f = go->AddComponent<ScreenFader>();
    f->fadeState = k.state;
    // 0.6 lies between both ends, so a start forced to 0 or 1 can be told from the untouched value
    // that Stop must keep.
    f->fadeBalance = k.before;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(f->fadeBalance, k.after) << static_cast<int>(k.state);
    ASSERT_TRUE(f->colorTexture);
    EXPECT_EQ(f->colorTexture->width(), 1);
    EXPECT_EQ(f->colorTexture->GetPixel(0, 0), platform::Color(0, 0, 0, 1));
  }
}

TEST_F(FaderTest, OutClearsInAThirdOfASecondAndEndsAFrameLater) {
  ScreenFader* f = Fader(State::Out);
  // Each frame takes 3/60 = 0.05 off the starting 1, so ten frames leave 0.5.
  Steps(10);
  EXPECT_NEAR(f->fadeBalance, 0.5f, 1e-4f);
  EXPECT_NEAR(f->fadeColor.a, 0.5f, 1e-4f);
  EXPECT_EQ(f->fadeState, State::Out);
  // 20 frames of 1/60 s at speed 3 clear it; the bound is applied after that.
  Steps(11);
  EXPECT_LE(f->fadeBalance, 0.0f + 1e-4f);
  Steps(2);
  EXPECT_EQ(f->fadeState, State::OutEnd);
  EXPECT_FLOAT_EQ(f->fadeBalance, 0.0f);
  EXPECT_FLOAT_EQ(f->fadeColor.a, 0.0f);
}

TEST_F(FaderTest, InCoversAndHoldsCovered) {
  ScreenFader* f = Fader(State::In);
  int frames = 0;
  // Steps of 0.05 reach 1 after 20 frames, but rounding may leave the sum just short, hence 20 or
  // 21. The cap of 100 ends the loop if the cover stops growing.
  while (f->fadeBalance <= 1.0f && frames < 100) {
    Step();
    ++frames;
  }
  // A third of a second, then for one frame the cover overshoots.
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 21);
  EXPECT_EQ(f->fadeState, State::In);
  EXPECT_GT(f->fadeColor.a, 1.0f);
  Step();
  EXPECT_EQ(f->fadeState, State::InEnd);
  EXPECT_FLOAT_EQ(f->fadeBalance, 1.0f);
  EXPECT_FLOAT_EQ(f->fadeColor.a, 1.0f);
  Steps(30);
  EXPECT_EQ(f->fadeState, State::InEnd);
  EXPECT_FLOAT_EQ(f->fadeBalance, 1.0f);
}

TEST_F(FaderTest, StopHoldsItsOpacity) {
  ScreenFader* f = Fader(State::In);
  Steps(5);
  f->fadeState = State::Stop;
  const float held = f->fadeBalance;
  Steps(600);
  EXPECT_FLOAT_EQ(f->fadeBalance, held);
  EXPECT_FLOAT_EQ(f->fadeColor.a, held);
  EXPECT_EQ(f->fadeState, State::Stop);
}

TEST_F(FaderTest, APausedGameIsNeverCovered) {
  ScreenFader* f = Fader(State::In);
  Steps(30);
  ASSERT_EQ(f->fadeState, State::InEnd);
  for (float scale : {0.0001f, 0.001f, 0.0099f}) {
    // The previous pass left OutEnd and 0, so state and balance are set again for each scale.
    f->fadeState = State::In;
    f->fadeBalance = 0.7f;
    platform::Time::SetTimeScale(scale);
    Step();
    EXPECT_EQ(f->fadeState, State::OutEnd) << scale;
    EXPECT_FLOAT_EQ(f->fadeBalance, 0.0f) << scale;
    EXPECT_FLOAT_EQ(f->fadeColor.a, 0.0f) << scale;
  }
  // At 0.01 it fades again, slowly, in game time.
  platform::Time::SetTimeScale(0.01f);
  f->fadeState = State::In;
  Step();
  EXPECT_EQ(f->fadeState, State::In);
  // The balance starts from the 0 left by the loop above: one frame adds 0.01 / 60 * 3 = 0.0005.
  EXPECT_NEAR(f->fadeBalance, 0.01f / 60.0f * 3.0f, 1e-6f);
}

TEST_F(FaderTest, DrawsTheCoverOverTheWholeScreenOnTop) {
  platform::Screen::SetSize(800, 600);
  ScreenFader* f = Fader(State::Out);
  Steps(3);
  const auto items = platform::Overlay::ItemsThisFrame();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].rect, platform::Rect(0, 0, 800, 600));
  EXPECT_EQ(items[0].depth, -2);
  EXPECT_EQ(items[0].texture, f->colorTexture);
  // Three frames from full cover: 1 - 3 * 0.05 = 0.85.
  EXPECT_NEAR(items[0].color.a, 0.85f, 1e-4f);
}

}  // namespace
