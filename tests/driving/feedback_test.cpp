// What makes an event felt: the dust under a spinning wheel, the short-lived
// bursts of the effects, and the shake a blast gives the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/world.h"
#include "driving/camera_shake.h"
#include "driving/effects.h"
#include "driving/wheel_dust.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/time/time.h"

namespace {

using game::CameraShake;
using game::Effects;
using game::WheelDust;
using platform::GameObject;
using platform::Vector3;

// Builds small scenes out of real physics objects and steps whole frames, so dust, bursts and
// shake are checked through what they leave in the scene: a puff count, objects found by name, the
// camera's shake offset. A frame here lasts 1/60 s unless Step or Steps is given another length.
class FeedbackTest : public testing_support::World {
 protected:
  // A box of ground 10 wide whose top is at y = 0, tagged as given.
  GameObject* Ground(const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create("Ground");
    go->tag = tag;
    // The box is 1 high and centred at -0.5, which puts its top at 0. A wheel of radius 0.5
    // centred at 0.5 therefore just touches it.
    go->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->SetSize({10.0f, 1.0f});
    return go;
  }
  // A wheel of radius 0.5 at height y, held still and spun at `spin` deg/s.
  WheelDust* Wheel(float y, float spin) {
    GameObject* go = GameObject::Create("wheel");
    go->tag = "Player";
    go->transform()->SetPosition({0.0f, y, 0.0f});
    auto* body = go->AddComponent<platform::Rigidbody2D>();
    // A kinematic body is not moved by gravity, so the wheel stays at the height the case asks
    // for.
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetAngularVelocity(spin);
    go->AddComponent<platform::CircleCollider2D>()->SetRadius(0.5f);
    return go->AddComponent<WheelDust>();
  }
};

struct DustCase {
  const char* what;
  float height;       // of the wheel's centre; the ground's top is at 0
  float spin;         // degrees per second
  const char* under;  // the tag of what it stands on
  bool puffs;
};

class WheelDustTest : public FeedbackTest, public ::testing::WithParamInterface<DustCase> {};

TEST_P(WheelDustTest, OnlyAWheelSpinningHardOnSomethingKicksUpDust) {
  const DustCase c = GetParam();
  Ground(c.under);
  WheelDust* dust = Wheel(c.height, c.spin);
  // Thirty frames are half a second, long enough for several puffs. The check below is a lower
  // bound, so it does not fix their exact pace.
  Steps(30);
  if (c.puffs) {
    EXPECT_GE(dust->puffs(), 5) << c.what;
    EXPECT_TRUE(GameObject::Find("Dust")) << c.what;
  } else {
    EXPECT_EQ(dust->puffs(), 0) << c.what;
  }
}

// The first two cases show that the direction of spin does not matter. The other three each change
// one thing from the first: the speed, the height (2.0 leaves the wheel's bottom 1.5 above the
// ground) or the tag underneath. Tests are named by index because the descriptions contain spaces,
// which gtest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelDustTest,
    ::testing::Values(DustCase{"spinning on the ground", 0.5f, 900.0f, "Untagged", true},
                      DustCase{"spinning backwards on the ground", 0.5f, -900.0f, "Untagged", true},
                      DustCase{"rolling slowly", 0.5f, 120.0f, "Untagged", false},
                      DustCase{"spinning in the air", 2.0f, 900.0f, "Untagged", false},
                      DustCase{"spinning on its own car's stroke", 0.5f, 900.0f, "trail", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(FeedbackTest, ABurstPlaysWhereItHappensAndRemovesItself) {
  GameObject* sparks = Effects::Sparks({2.0f, 3.0f, 0.0f});
  Step();
  auto* burst = sparks->GetComponent<platform::ParticleBurst>();
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(sparks->transform()->position().x, 2.0f);
  // After this second the burst has removed its own object, so the old pointers must not be used
  // any more and the check searches by name.
  Steps(60);
  EXPECT_FALSE(GameObject::Find("Sparks")) << "gone once its particles are";
  Effects::Confetti({0.0f, 0.0f, 0.0f});
  Step();
  int bursts = 0;
  // Find would give one object at most, so the bursts are counted by walking the untagged objects
  // and comparing names.
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
    bursts += go->name == "Confetti" ? 1 : 0;
  EXPECT_EQ(bursts, 5) << "a burst in each of its colours";
}

TEST_F(FeedbackTest, AKickShakesThePictureNotTheCameraNorThePointerAndDiesAway) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({1.0f, 2.0f, -10.0f});
  auto* camera = go->AddComponent<platform::Camera>();
  auto* shake = go->AddComponent<CameraShake>();
  Step();
  // Taken before the kick, as the reference for the pointer mapping during the shake.
  const Vector3 mapped = camera->ScreenToWorldPoint(Vector3(100.0f, 100.0f, 0.0f));
  EXPECT_EQ(camera->shake.x, 0.0f);
  platform::Time::SetTimeScale(0.0f);  // it settles also while the game stands
  CameraShake::Kick(0.3f);
  // One short step, so that most of the 0.3 kick is still left to measure.
  Step(0.02);
  EXPECT_GT(shake->amplitude(), 0.2f);
  // The two axes are summed because the offset on one of them alone may happen to be near zero.
  EXPECT_GT(std::fabs(camera->shake.x) + std::fabs(camera->shake.y), 0.01f);
  const platform::CameraView view = camera->View(640.0f, 480.0f);
  // The camera rests at x 1 and y 2, so an unshaken view would add up to 3.
  EXPECT_NE(view.position.x + view.position.y, 3.0f) << "the picture is taken from off its place";
  EXPECT_EQ(go->transform()->position().x, 1.0f) << "the camera itself stays put";
  const Vector3 during = camera->ScreenToWorldPoint(Vector3(100.0f, 100.0f, 0.0f));
  EXPECT_EQ(during.x, mapped.x) << "a road drawn meanwhile stays steady";
  EXPECT_EQ(during.y, mapped.y);
  // Another 0.6 s of real time. The shake must end at exactly zero, not merely become small, or
  // the picture would stay slightly off its place.
  Steps(30, 0.02);
  EXPECT_EQ(shake->amplitude(), 0.0f);
  EXPECT_EQ(camera->shake.x, 0.0f);
  EXPECT_EQ(camera->shake.y, 0.0f);
  // The time scale is static state, not part of this scene, so it is put back to normal.
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
