// Named clips: values at chosen times, Play's restart rule, wrap modes,
// speed, and the targets (scale, positions, turn, colour, active state).
#include "platform/ui/animation.h"

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "ui_world.h"

namespace {

using namespace platform;

class AnimationTest : public testing_support::UiWorld {
 protected:
  // Frames of 0.1 s make the clip times round numbers.
  void Frames(int n) { Steps(n, 0.1); }
};

TEST(AnimationCurveTest, LinearSmoothAndConstantBetweenKeys) {
  struct Case {
    AnimationCurve::Interpolation mode;
    float at;
    float expected;
  };
  // Keys are 0 at 0, 10 at 1 and 5 at 2. Times outside them hold the nearest end value, 1.5 lies
  // halfway from 10 to 5 and gives 7.5, and a constant curve keeps a key's value until the very
  // moment of the next.
  const Case cases[] = {
      {AnimationCurve::Interpolation::Linear, -1.0f, 0.0f},
      {AnimationCurve::Interpolation::Linear, 0.25f, 2.5f},
      {AnimationCurve::Interpolation::Linear, 1.5f, 7.5f},
      {AnimationCurve::Interpolation::Linear, 9.0f, 5.0f},
      // Eased: 3u^2 - 2u^3 of the way at u = 0.25 is 0.15625.
      {AnimationCurve::Interpolation::Smooth, 0.25f, 1.5625f},
      {AnimationCurve::Interpolation::Smooth, 0.5f, 5.0f},
      {AnimationCurve::Interpolation::Constant, 0.99f, 0.0f},
      {AnimationCurve::Interpolation::Constant, 1.0f, 10.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 5}}, c.mode);
    // Failures name the time and mode, since all the cases share this line.
    EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-4f)
        << "at " << c.at << " mode " << static_cast<int>(c.mode);
  }
}

TEST_F(AnimationTest, ClipValuesAtChosenTimes) {
  MakeCanvas();
  Image* img = UiFactory::CreateImage("Popup", root(), At({0, 0}, {100, 100}));
  UiFactory::CreateImage("Star", img->transform(), At({0, 0}, {10, 10}));
  auto* anim = img->gameObject()->AddComponent<Animation>();
  AnimationClip on("on");
  // One clip drives two objects: the tracks named "Star" go to the child found by that name, the
  // others to the Popup image. The alpha track ends at 0.5 s, halfway through the clip, and its
  // last value then holds.
  on.Scale("", {{0, {0, 0, 1}}, {1, {1, 1, 1}}})
      .AnchoredPosition("", {{0, {0, -100}}, {1, {0, 0}}})
      .Rotation("Star", {{0, 0}, {1, 90}})
      .Alpha("", {{0, 0}, {0.5f, 1}})
      .Active("Star", {{0, false}, {0.5f, true}});
  anim->AddClip(on);
  ASSERT_TRUE(anim->Play("on"));
  // The first key shows at once.
  EXPECT_EQ(img->transform()->localScale(), Vector3(0, 0, 1));
  Transform* star = img->transform()->Find("Star");
  EXPECT_FALSE(star->gameObject()->activeSelf());

  // At 0.3 s the scale is 0.3, y is -100 + 0.3 x 100 = -70, and alpha is 0.3 / 0.5 = 0.6; the star
  // waits for its key at 0.5 s.
  Frames(3);  // 0.3 s
  EXPECT_NEAR(img->transform()->localScale().x, 0.3f, 1e-4f);
  EXPECT_NEAR(img->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y, -70, 1e-3f);
  EXPECT_NEAR(img->color.a, 0.6f, 1e-4f);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  Frames(3);  // 0.6 s
  EXPECT_TRUE(star->gameObject()->activeSelf());
  // 0.6 of the 90 degree turn.
  EXPECT_NEAR(star->localEulerAngles().z, 54, 1e-2f);
  EXPECT_TRUE(anim->IsPlaying("on"));
  Frames(5);  // past the end: the last values stay, the clip has ended
  EXPECT_EQ(img->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(img->color.a, 1.0f, 1e-6f);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayContinuesARunningClipAndRestartsAnEndedOne) {
  GameObject* go = GameObject::Create("Thing");
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(AnimationClip("grow").Scale("", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}));
  anim->Play("grow");
  Frames(5);
  anim->Play("grow");  // asked again every frame, as a looping helper does
  // Halfway through a growth from 1 to 2; a restart by the second Play would have put the scale
  // back to 1.
  EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);
  // 1.1 s in all, past the end of the one-second clip.
  Frames(6);
  EXPECT_FALSE(anim->IsPlaying("grow"));
  anim->Play("grow");
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f) << "an ended clip starts again";
  EXPECT_TRUE(anim->IsPlaying("grow"));

  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(testing_support::LogContains("no clip named 'missing'"));
}

TEST_F(AnimationTest, LoopPingPongAndSpeed) {
  GameObject* go = GameObject::Create("Thing");
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(
      AnimationClip("loop", WrapMode::Loop).LocalPosition("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}}));
  anim->AddClip(AnimationClip("swing", WrapMode::PingPong)
                    .LocalPosition("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}}));
  anim->Play("loop");
  // 1.3 s into a one-second loop is 0.3 s into its second round, so x is 3.
  Frames(13);
  EXPECT_NEAR(go->transform()->localPosition().x, 3, 1e-3f);
  anim->Play("swing");
  EXPECT_FALSE(anim->IsPlaying("loop")) << "playing one clip stops the others";
  // The same 1.3 s now has the clip 0.3 s into its way back, at 10 - 3 = 7.
  Frames(13);
  EXPECT_NEAR(go->transform()->localPosition().x, 7, 1e-3f);

  // Stopped first so that the loop starts from its first key; the x checked below then comes from
  // a single frame.
  anim->Stop();
  anim->Play("loop");
  anim->State("loop")->speed = 1500.0f;
  Time::SetTimeScale(0.0001f);  // the workshop's stop: the fast clip still moves
  Frames(1);
  // 0.1 s x 0.0001 x 1500 = 0.015 s into the clip.
  EXPECT_NEAR(go->transform()->localPosition().x, 0.15f, 1e-4f);
}

TEST_F(AnimationTest, ColourOfASpriteAndOfATextAndAMissingChild) {
  GameObject* go = GameObject::Create("Coin");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* anim = go->AddComponent<Animation>();
  // The track for a child that does not exist must not keep the colour track from playing.
  anim->AddClip(AnimationClip("fade")
                    .Colour("", {{0, Color::white()}, {1, Color(1, 0, 0, 0)}})
                    .Scale("NoSuchChild", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}));
  anim->Play("fade");
  Frames(5);
  EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.r, 1.0f, 1e-4f);
}

TEST_F(AnimationTest, PlayAutomaticallyOnEachActivation) {
  GameObject* go = GameObject::Create("Window");
  // Inactive while the component is set up, so that the activation below is the first to find the
  // clip and the flag in place.
  go->SetActive(false);
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(AnimationClip("show").Scale("", {{0, {0, 0, 0}}, {0.5f, {1, 1, 1}}}));
  anim->clip = "show";
  anim->playAutomatically = true;
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("show"));
  Frames(10);
  EXPECT_FALSE(anim->isPlaying());
  go->SetActive(false);
  // The clip ended long ago, so the new activation plays it from its first key, a scale of zero.
  go->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("show"));
  EXPECT_EQ(go->transform()->localScale(), Vector3(0, 0, 0));
}

}  // namespace
