// Panning the view by hand: the pad's direction and knob, the pan it
// steers, the keyboard behind it, and the pan at the screen edges.
#include <gtest/gtest.h>

#include "base/shared_values.h"
#include "driving/camera_move.h"
#include "driving/move_cam.h"
#include "driving/smooth_camera.h"
#include "driving/virtual_joystick.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_world.h"

namespace {

using game::VirtualJoystick;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

class PanningTest : public testing_support::UiWorld {
 protected:
  // A 200 x 200 pad whose pivot sits at `pivot`, placed so that its
  // rectangle spans (100, 100) to (300, 300) on the 1920 x 1080 screen.
  VirtualJoystick* Pad(Vector2 pivot = {0.0f, 0.0f}) {
    MakeCanvas();
    platform::Image* pad =
        platform::UiFactory::CreateImage("Joystick", root(),
                                         {.anchor = {0, 0},
                                          .position = {100 + 200 * pivot.x, 100 + 200 * pivot.y},
                                          .size = {200, 200},
                                          .pivot = pivot});
    knob = platform::UiFactory::CreateImage("Knob", pad->transform(), {.size = {90, 90}});
    knob->raycastTarget = false;
    auto* joystick = pad->gameObject()->AddComponent<VirtualJoystick>();
    Step();  // its first frame finds the pictures
    return joystick;
  }
  Vector2 KnobAt() const {
    return platform::RectTransform::Of(knob->gameObject())->anchoredPosition();
  }
  // Runs frames until exactly n more physics steps have been made.
  void FixedSteps(int n) {
    const auto until = platform::Time::fixedStepCount() + n;
    while (platform::Time::fixedStepCount() < until) Step();
  }
  void HoldKey(const std::string& name) {
    platform::ScriptedInput::Push({platform::InputEvent::Type::KeyDown, {}, name});
  }

  platform::Image* knob = nullptr;
};

TEST_F(PanningTest, ThePadPointsFromItsMiddleWithinLengthOne) {
  struct Case {
    const char* what;
    Vector2 pivot;
    Vector2 press;  // screen pixels
    Vector3 direction;
    Vector2 dragTo{-1, -1};  // then dragged there, if set
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {"right rim", {0, 0}, {300, 200}, {1, 0, 0}},
      {"half way down", {0, 0}, {200, 150}, {0, -0.5f, 0}},
      {"a corner is cut to length one", {0, 0}, {300, 300}, {d, d, 0}},
      {"dragged far outside, still length one", {0, 0}, {290, 200}, {1, 0, 0}, {700, 200}},
      {"a pad pivoted on its far corner", {1, 1}, {100, 200}, {-1, 0, 0}},
      {"the same pad's middle", {1, 1}, {200, 200}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::TearDown();
    SetUp();
    VirtualJoystick* pad = Pad(c.pivot);
    Down(c.press);
    if (c.dragTo.x >= 0) MoveTo(c.dragTo);
    EXPECT_TRUE(VirtualJoystick::isJoystick);
    EXPECT_NEAR(pad->InputDirection.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(pad->InputDirection.y, c.direction.y, 1e-5f);
    EXPECT_EQ(pad->InputDirection.z, 0.0f);
    // The knob leans a third of the pad out along the direction.
    EXPECT_NEAR(KnobAt().x, c.direction.x * 200.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(KnobAt().y, c.direction.y * 200.0f / 3.0f, 1e-3f);
    Up();
  }
}

TEST_F(PanningTest, ADragSteersAndTheReleaseLetsGo) {
  VirtualJoystick* pad = Pad();
  Down({200, 200});
  for (int i = 1; i <= 8; ++i) MoveTo({200.0f, 200.0f + 10.0f * static_cast<float>(i)});
  EXPECT_NEAR(pad->InputDirection.y, 0.8f, 1e-5f);
  // Released away from the pad: still its release.
  MoveTo({900, 900});
  Up();
  EXPECT_FALSE(VirtualJoystick::isJoystick);
  EXPECT_EQ(pad->InputDirection, Vector3::zero());
  EXPECT_EQ(KnobAt(), Vector2::zero());
}

TEST_F(PanningTest, APadThatGoesWhileHeldLetsGoOfThePens) {
  VirtualJoystick* pad = Pad();
  Down({250, 250});
  ASSERT_TRUE(VirtualJoystick::isJoystick);
  pad->gameObject()->SetActive(false);
  EXPECT_FALSE(VirtualJoystick::isJoystick) << "no release will ever come for this press";
  EXPECT_EQ(pad->InputDirection, Vector3::zero());
}

TEST_F(PanningTest, ThePadPansItsObjectAStepAFrameWhateverTheFrameTime) {
  VirtualJoystick* pad = Pad();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->SetPosition({1.0f, 2.0f, -10.0f});
  cam->AddComponent<game::CameraMove>()->joystick = pad;
  Down({300, 200});  // full right: the frame of the press already pans
  Step(0.1);
  Step(0.005);
  EXPECT_NEAR(cam->transform()->position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(cam->transform()->position().y, 2.0f, 1e-6f);
  EXPECT_EQ(cam->transform()->position().z, -10.0f);
}

TEST_F(PanningTest, ThePadsMiddleHandsOverToTheKeyboard) {
  VirtualJoystick* pad = Pad();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<game::CameraMove>()->joystick = pad;
  HoldKey("Right");
  Steps(30);  // the axis is full after a third of a second
  ASSERT_EQ(platform::Input::GetAxis("Horizontal"), 1.0f);
  Down({200, 200});  // the exact middle points nowhere
  EXPECT_EQ(pad->InputDirection, Vector3::zero());
  EXPECT_TRUE(VirtualJoystick::isJoystick);
  EXPECT_EQ(pad->Horizontal(), 1.0f);
  EXPECT_EQ(pad->Vertical(), 0.0f);
  const float x = cam->transform()->position().x;
  Step();
  EXPECT_NEAR(cam->transform()->position().x, x + 1.0f, 1e-5f);
  // Pushed up, the pad's own direction wins on its axis only.
  MoveTo({200, 300});
  EXPECT_EQ(pad->Vertical(), 1.0f);
  EXPECT_EQ(pad->Horizontal(), 1.0f) << "x still points nowhere: the keyboard's";
}

TEST_F(PanningTest, TheEdgesPanTowardsThemselvesCornersAlongBoth) {
  // Boundary 20 px at 10 units a second: 0.2 units a physics step.
  struct Case {
    const char* what;
    Vector2 pointer;
    Vector2 moved;
    bool held = false;
  };
  const Case cases[] = {
      {"bottom left corner", {0, 0}, {-0.2f, -0.2f}},
      {"top right corner", {1919, 1079}, {0.2f, 0.2f}},
      {"top left corner", {5, 1070}, {-0.2f, 0.2f}},
      {"right edge, just inside the boundary", {1900, 500}, {0.2f, 0}},
      {"just outside the right boundary", {1899.5f, 500}, {0, 0}},
      {"just inside the left boundary", {19.5f, 500}, {-0.2f, 0}},
      {"on the left boundary", {20, 500}, {0, 0}},
      {"bottom edge", {900, 10}, {0, -0.2f}},
      {"the middle", {960, 540}, {0, 0}},
      {"held down in a corner: drawing, not resting", {0, 0}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::TearDown();
    SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    auto* edges = cam->AddComponent<game::MoveCam>();
    edges->Boundary = 20;
    edges->speed = 10;
    if (c.held)
      Down(c.pointer);
    else
      MoveTo(c.pointer);
    const Vector3 before = cam->transform()->position();
    FixedSteps(1);
    const Vector3 after = cam->transform()->position();
    EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-5f);
  }
}

TEST_F(PanningTest, APointerThatIsNotOnTheScreenRestsAtNoEdge) {
  GameObject* cam = GameObject::Create("Main Camera");
  auto* edges = cam->AddComponent<game::MoveCam>();
  edges->Boundary = 20;
  edges->speed = 10;
  // Nothing has pointed yet: the mouse reads the bottom left corner.
  FixedSteps(3);
  EXPECT_EQ(cam->transform()->position(), Vector3::zero());
  // Out of the window at its right edge: the last place stays, the pan stops.
  MoveTo({1915, 500});
  FixedSteps(1);
  const Vector3 left = cam->transform()->position();
  EXPECT_GT(left.x, 0.0f);
  platform::ScriptedInput::Push({platform::InputEvent::Type::PointerLeave, {}});
  FixedSteps(3);
  EXPECT_EQ(cam->transform()->position(), left);
  EXPECT_EQ(platform::Input::mousePosition().x, 1915.0f);
}

TEST_F(PanningTest, WhileTheFollowChasesACarBothPansWait) {
  VirtualJoystick* pad = Pad();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* follow = cam->AddComponent<game::SmoothCamera>();
  follow->sens = 10;
  cam->AddComponent<game::CameraMove>()->joystick = pad;
  auto* edges = cam->AddComponent<game::MoveCam>();
  edges->Boundary = 20;
  edges->speed = 10;
  // The car sits under the camera: the follow itself holds it still.
  game::SmoothCamera::target = GameObject::Create("Car");
  game::MassiveShared::time = true;
  const Vector3 home = cam->transform()->position();

  Down({300, 300});  // the pad pushed to its corner
  Steps(10);
  EXPECT_EQ(cam->transform()->position(), home);
  EXPECT_FALSE(pad->gameObject()->activeSelf()) << "a pad that cannot pan is put away";
  EXPECT_FALSE(VirtualJoystick::isJoystick) << "and lets go of the pens as it goes";
  Up();
  MoveTo({0, 0});  // resting in the screen's corner
  FixedSteps(5);
  EXPECT_EQ(cam->transform()->position(), home);

  // With game time standing (building) the follow is not chasing: the corner pans.
  game::MassiveShared::time = false;
  FixedSteps(1);
  EXPECT_LT(cam->transform()->position().x, home.x);
  // Switched off (the look over the level), the pad pans again.
  game::MassiveShared::time = true;
  follow->SetEnabled(false);
  Step();
  ASSERT_TRUE(pad->gameObject()->activeSelf());
  const Vector3 before = cam->transform()->position();
  Down({300, 200});
  EXPECT_NEAR(cam->transform()->position().x, before.x + 1.0f, 1e-4f);
}

}  // namespace
