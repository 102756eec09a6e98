// The small behaviours scenes attach: the random turn of Start_rotate, the
// clip enableAnim plays at every showing (at once or after its delay),
// startAnim's clip played once in the object's life, and always_anim's
// clip that starts again when it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/math/random.h"
#include "platform/ui/animation.h"
#include "shell/always_anim.h"
#include "shell/enable_anim.h"
#include "shell/start_anim.h"
#include "shell/start_rotate.h"

namespace {

using platform::GameObject;

constexpr float kClipLength = 0.5f;

class SmallBehavioursTest : public testing_support::World {
 protected:
  // An object, built hidden, whose animation has the clip "pop".
  GameObject* Animated() {
    GameObject* go = GameObject::Create("Animated");
    go->SetActive(false);
    animation = go->AddComponent<platform::Animation>();
    platform::AnimationClip pop("pop");
    pop.Scale("", {{0.0f, {1, 1, 1}}, {kClipLength, {2, 2, 1}}});
    animation->AddClip(pop);
    return go;
  }
  void Seconds(double s) { Steps(static_cast<int>(std::lround(s * 60.0))); }
  // Once the clip has ended, hidden a while and shown again.
  void ShowAgain(GameObject* go) {
    Seconds(kClipLength * 2);
    EXPECT_FALSE(animation->IsPlaying("pop"));
    go->SetActive(false);
    Seconds(0.2);
    go->SetActive(true);
  }

  platform::Animation* animation = nullptr;
};

TEST_F(SmallBehavioursTest, StartRotateTurnsFromMinus360To359) {
  for (std::uint32_t seed : {1u, 7u, 12345u, 0xDEADBEEFu}) {
    platform::Random::InitState(seed);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(game::Start_rotate::Turn());
    EXPECT_EQ(*seen.begin(), -360) << seed;
    EXPECT_EQ(*seen.rbegin(), 359) << seed << ": +360 would make 0 three times as likely";
    EXPECT_EQ(seen.size(), 720u) << seed;

    // A created object stands turned by the next draw.
    platform::Random::InitState(seed);
    const int turn = game::Start_rotate::Turn();
    platform::Random::InitState(seed);
    GameObject* go = GameObject::Create("Turned");
    go->AddComponent<game::Start_rotate>();
    const float z = go->transform()->eulerAngles().z;
    const float want = static_cast<float>(((turn % 360) + 360) % 360);
    EXPECT_NEAR(std::remainder(z - want, 360.0f), 0.0f, 1e-3f) << seed << ": " << turn;
  }
}

TEST_F(SmallBehavioursTest, EnableAnimPlaysAtEveryShowingAtOnceOrAfterItsDelay) {
  struct Row {
    const char* anim;
    bool delay;
    float delayTime;
    bool playsAtOnce;
    bool playsAfterDelay;
  } rows[] = {
      {"pop", false, 0.0f, true, true},
      {"pop", true, 1.0f, false, true},
      {"none", false, 0.0f, false, false},  // no such clip: nothing, and nothing said
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.anim) + (r.delay ? " delayed" : ""));
    GameObject* go = Animated();
    auto* e = go->AddComponent<game::enableAnim>();
    e->anim = r.anim;
    e->delay = r.delay;
    e->delayTime = r.delayTime;
    for (int showing = 0; showing < 2; ++showing) {
      if (showing == 0)
        go->SetActive(true);
      else
        ShowAgain(go);
      Step();
      EXPECT_EQ(animation->isPlaying(), r.playsAtOnce) << "showing " << showing;
      if (r.delay) {
        Seconds(r.delayTime - 0.1);
        EXPECT_FALSE(animation->isPlaying()) << "showing " << showing;
        Seconds(0.2);
      }
      EXPECT_EQ(animation->isPlaying(), r.playsAfterDelay) << "showing " << showing;
    }
    EXPECT_FALSE(testing_support::LogContains("no clip named 'none'"));
    platform::Destroy(go);
    Step();
  }
}

TEST_F(SmallBehavioursTest, StartAnimPlaysOnceInTheObjectsLife) {
  GameObject* go = Animated();
  go->AddComponent<game::startAnim>()->clip = "pop";
  go->SetActive(true);
  Step();
  EXPECT_TRUE(animation->IsPlaying("pop"));
  ShowAgain(go);
  Step();
  EXPECT_FALSE(animation->IsPlaying("pop")) << "started once only";
}

TEST_F(SmallBehavioursTest, AlwaysAnimStartsItsClipAgainWhenItEnds) {
  GameObject* go = Animated();
  go->AddComponent<game::always_anim>()->anim = "pop";
  go->SetActive(true);
  for (int i = 0; i < 4; ++i) {
    Seconds(kClipLength * 0.75);
    EXPECT_TRUE(animation->IsPlaying("pop")) << i;
  }
}

}  // namespace
