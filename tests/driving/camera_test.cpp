// The follow camera and the zoom: how the camera closes on its target, the
// damped zoom and its clamp, the hold-to-zoom buttons and the mouse wheel.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/world.h"
#include "driving/camera_zoom.h"
#include "driving/repeat_button.h"
#include "driving/smooth_camera.h"
#include "driving/smooth_object.h"
#include "driving/zoom.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using game::RepeatButton;
using game::SmoothCamera;
using platform::GameObject;
using platform::Vector3;

// What the workshop does every frame for the zoom, without the rest of it.
class ZoomEveryFrame : public platform::Behaviour {
 public:
  void Update() override { game::ZoomStep(*gameObject()->GetComponent<platform::Camera>()); }
};

class CameraTest : public testing_support::World {
 protected:
  GameObject* MainCamera(Vector3 at = {0.0f, 0.0f, -10.0f}) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    go->AddComponent<platform::Camera>();
    return go;
  }
  // Runs frames until exactly n more physics steps have been made.
  void FixedSteps(int n) {
    const auto until = platform::Time::fixedStepCount() + n;
    while (platform::Time::fixedStepCount() < until) Step();
  }
};

TEST_F(CameraTest, CreationTakesTheScreenShape) {
  platform::Screen::SetSize(2340, 1080);
  MainCamera()->AddComponent<SmoothCamera>();
  EXPECT_FLOAT_EQ(SmoothCamera::ratio, 2340.0f / 1080.0f);
}

TEST_F(CameraTest, OneStepHeadsForTheTargetAndClosesAQuarter) {
  GameObject* cam = MainCamera();
  auto* follow = cam->AddComponent<SmoothCamera>();
  follow->sens = 2;
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  SmoothCamera::target = car;
  FixedSteps(1);
  // 10 units away at gain 2: 20 units a second, 0.4 in one step of 0.02 s.
  EXPECT_FLOAT_EQ(follow->interpVelocity, 20.0f);
  EXPECT_NEAR(SmoothCamera::targetPos.x, 0.4f, 1e-5f);
  EXPECT_NEAR(SmoothCamera::targetPos.z, -10.0f, 1e-5f);
  const Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.x, 0.1f, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-6f);
  EXPECT_NEAR(p.z, -10.0f, 1e-5f) << "the depth difference to the car is ignored";
}

TEST_F(CameraTest, FollowsAMovingTargetAndKeepsItsDepth) {
  GameObject* cam = MainCamera();
  // At gain 20 a step closes a tenth of the gap: a lag of one unit at 5 units a second.
  cam->AddComponent<SmoothCamera>()->sens = 20;
  GameObject* car = GameObject::Create("Car");
  SmoothCamera::target = car;
  // The car drives right at 5 units a second for four seconds.
  for (int i = 0; i < 240; ++i) {
    car->transform()->SetPosition({5.0f * (i + 1) / 60.0f, 2.0f, 0.0f});
    Step();
  }
  const Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.x, 19.0f, 0.2f) << "the camera trails behind, it never leads";
  EXPECT_NEAR(p.y, 2.0f, 0.01f);
  EXPECT_FLOAT_EQ(p.z, -10.0f);
}

TEST_F(CameraTest, TargetOnTheCameraMovesItOnlyByAQuarterOfTheOffset) {
  GameObject* cam = MainCamera();
  auto* follow = cam->AddComponent<SmoothCamera>();
  follow->sens = 4;
  follow->offset = {1.0f, 2.0f, 4.0f};
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0.0f, 0.0f, 5.0f});
  SmoothCamera::target = car;
  FixedSteps(1);
  const Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.x, 0.25f, 1e-6f);
  EXPECT_NEAR(p.y, 0.5f, 1e-6f);
  EXPECT_NEAR(p.z, -9.0f, 1e-6f) << "a depth offset moves the camera in depth too";
  EXPECT_FLOAT_EQ(follow->interpVelocity, 0.0f);
}

TEST_F(CameraTest, NoTargetOrADestroyedOneLeavesTheCameraStill) {
  GameObject* cam = MainCamera({1.0f, 2.0f, -10.0f});
  cam->AddComponent<SmoothCamera>()->sens = 2;
  FixedSteps(5);
  EXPECT_EQ(cam->transform()->position(), Vector3(1.0f, 2.0f, -10.0f));

  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({50.0f, 0.0f, 0.0f});
  SmoothCamera::target = car;
  platform::Destroy(car);
  Step();  // gone at the end of this frame
  const Vector3 before = cam->transform()->position();
  FixedSteps(10);
  EXPECT_FALSE(SmoothCamera::target);
  EXPECT_EQ(cam->transform()->position(), before);
}

TEST_F(CameraTest, SmoothObjectFollowsItsOwnTarget) {
  GameObject* cam = MainCamera();
  cam->AddComponent<SmoothCamera>()->sens = 2;  // no shared target: stays
  GameObject* follower = GameObject::Create("Cloud");
  follower->transform()->SetPosition({3.0f, 0.0f, 0.0f});
  auto* so = follower->AddComponent<game::SmoothObject>();
  so->sens = 50;  // a quarter of the gap a step
  Step();
  // Its first frame took its own place as the point headed for.
  EXPECT_EQ(game::SmoothObject::targetPos, Vector3(3.0f, 0.0f, 0.0f));
  GameObject* marker = GameObject::Create("Marker");
  marker->transform()->SetPosition({3.0f, 8.0f, 0.0f});
  so->target = marker;
  FixedSteps(1);
  EXPECT_NEAR(follower->transform()->position().y, 2.0f, 1e-4f);
  FixedSteps(60);
  EXPECT_NEAR(follower->transform()->position().y, 8.0f, 1e-3f);
  EXPECT_EQ(cam->transform()->position(), Vector3(0.0f, 0.0f, -10.0f));
}

TEST_F(CameraTest, ZoomGlidesToItsTargetAndStaysWithinFiveToFifty) {
  GameObject* cam = MainCamera();
  cam->AddComponent<ZoomEveryFrame>();
  auto* c = cam->GetComponent<platform::Camera>();
  Massive::smoothedValue = 5.0f;
  Massive::speed = 0.0f;
  Massive::targetValue = 8.0f;
  Steps(60);
  // A three-second spring: part of the way after one second, all of it later.
  EXPECT_GT(c->orthographicSize, 5.2f);
  EXPECT_LT(c->orthographicSize, 7.0f);
  Steps(60 * 20);
  EXPECT_NEAR(c->orthographicSize, 8.0f, 0.01f);
  EXPECT_FLOAT_EQ(c->orthographicSize, Massive::smoothedValue);

  struct Case {
    float target;
    float view;
  };
  for (Case k : {Case{200.0f, 50.0f}, Case{-30.0f, 5.0f}}) {
    Massive::targetValue = k.target;
    Steps(60 * 30);
    EXPECT_FLOAT_EQ(c->orthographicSize, k.view) << "target " << k.target;
    EXPECT_FLOAT_EQ(Massive::targetValue, k.target) << "the target is never clamped";
  }
}

class ZoomButtonsTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    cam = MainCamera();
    cam->AddComponent<ZoomEveryFrame>();
    GameObject* sliderObject = GameObject::Create("RepeatButton");
    repeat = sliderObject->AddComponent<RepeatButton>();
    GameObject* track = GameObject::Create("Slider", sliderObject->transform());
    slider = track->AddComponent<platform::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 20.0f;
    repeat->Swipe = GameObject::Create("Swipe");
    repeat->Swipe1 = GameObject::Create("Swipe1");
    repeat->Swipe1->SetActive(false);
    zoom = GameObject::Create("ZoomIn")->AddComponent<game::Zoom>();
    Massive::targetValue = 5.0f;
    Massive::smoothedValue = 5.0f;
    Massive::speed = 0.0f;
  }
  float view() const { return cam->GetComponent<platform::Camera>()->orthographicSize; }

  GameObject* cam = nullptr;
  RepeatButton* repeat = nullptr;
  platform::Slider* slider = nullptr;
  game::Zoom* zoom = nullptr;
};

TEST_F(ZoomButtonsTest, HoldingZoomInRunsTheTargetPastTheClamp) {
  zoom->Plus();
  repeat->WhenMouseDown();
  EXPECT_FALSE(repeat->Swipe->activeSelf());
  EXPECT_FALSE(repeat->Swipe1->activeSelf());
  FixedSteps(50);
  EXPECT_FLOAT_EQ(Massive::targetValue, -20.0f);
  EXPECT_FLOAT_EQ(view(), 5.0f) << "the view stops at the closest zoom";
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);

  repeat->WhenMouseUp();
  EXPECT_FALSE(repeat->Swipe->activeSelf());
  EXPECT_TRUE(repeat->Swipe1->activeSelf());
  FixedSteps(20);
  EXPECT_FLOAT_EQ(Massive::targetValue, -20.0f) << "released: the target stays where it ran to";

  // Zooming out climbs the target back from -20, half a unit a step, but
  // its push moves the view out at once: the player sees the button work.
  zoom->Minus();
  repeat->WhenMouseDown();
  FixedSteps(40);
  EXPECT_FLOAT_EQ(Massive::targetValue, 0.0f);
  EXPECT_GT(Massive::speed, 0.0f);
  EXPECT_GT(view(), 10.0f);
  FixedSteps(60);
  EXPECT_FLOAT_EQ(Massive::targetValue, 30.0f);
  repeat->WhenMouseUp();
  Steps(60 * 30);
  EXPECT_NEAR(view(), 30.0f, 0.05f);
  FixedSteps(1);
  EXPECT_NEAR(slider->value(), 50.0f / 30.0f, 0.01f);
}

TEST_F(ZoomButtonsTest, NothingHeldChangesNothing) {
  zoom->Plus();
  FixedSteps(10);
  EXPECT_FLOAT_EQ(Massive::targetValue, 5.0f);
  // Held but no direction chosen yet.
  RepeatButton::plus = false;
  repeat->WhenMouseDown();
  FixedSteps(10);
  EXPECT_FLOAT_EQ(Massive::targetValue, 5.0f);
  EXPECT_FLOAT_EQ(Massive::speed, 0.0f);
}

TEST_F(CameraTest, MouseWheelStepsTheCameraZoom) {
  engine->AddSystem(std::make_unique<platform::InputSystem>());
  GameObject* cam = MainCamera();
  cam->AddComponent<game::CameraZoom>();
  auto* c = cam->GetComponent<platform::Camera>();
  c->orthographicSize = 10.0f;
  Step();
  struct Case {
    float dy;
    float size;
  };
  for (Case k : {Case{1.0f, 9.5f}, Case{-1.0f, 10.0f}, Case{-1.0f, 10.5f}}) {
    platform::ScriptedInput::Scroll(k.dy);
    Step();
    EXPECT_FLOAT_EQ(c->orthographicSize, k.size) << "wheel " << k.dy;
  }
  Steps(3);
  EXPECT_FLOAT_EQ(c->orthographicSize, 10.5f) << "no wheel, no change";
}

}  // namespace
