// The workshop's tool bar in scene 5, pressed as a player would: colours,
// the eraser, the line width, the look over the level and the way back
// from a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "driving/smooth_camera.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "stroke/trail_tile.h"
#include "workshop/depth.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using platform::Color32;
using platform::GameObject;
using platform::Ref;
using platform::ScriptedInput;
using platform::Vector2;
using platform::Vector3;

// Drives the workshop scene through pointer presses and frame steps, then checks the state left on
// the camera's Massive component, on scene objects and in a few static values. The fixture fetches
// that component once the scene is up, and its helpers turn control paths and world points into
// presses, strokes and waits. Presses act through the interface, so the view must be where the
// control can be hit, and a few steps must pass where a panel or the camera is moving. The tests
// run from single tools to a full round of building, running, looking, cancelling and launching
// again.
constexpr const char* kColors = "Canvas/TwoCanvas/clr/Colors";
constexpr const char* kErase = "Canvas/TwoCanvas/clr/Erase";
constexpr const char* kWidth = "Canvas/TwoCanvas/clr/Width";
constexpr const char* kLook = "Canvas/TwoCanvas/clr/Look";
// The run has its own look control under ps, because clr, which holds the other one, is inactive
// while a car runs.
constexpr const char* kRunLook = "Canvas/ps/Look";
constexpr const char* kLaunch = "Canvas/TwoCanvas/pl/Launch";

class WorkshopToolsTest : public testing_support::WorkshopSceneWorld {
 protected:
  void SetUp() override {
    // The base must build the scene first: the next line needs its main camera.
    WorkshopSceneWorld::SetUp();
    massive = platform::Camera::main()->gameObject()->GetComponent<Massive>();
    ASSERT_NE(massive, nullptr);
  }

  static Color32 Shown(GameObject* stroke) {
    return Color32(stroke->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color);
  }
  static platform::Color Tint(const std::string& path) {
    return GameObject::Find(path)->GetComponent<platform::Image>()->color;
  }
  // The world point under an interface control.
  static Vector2 WorldUnder(const std::string& path) {
    // The result holds only for the camera's present position and size, so take it again after the
    // view has moved.
    return platform::Camera::main()->ScreenToWorldPoint(At(path));
  }
  // The step between down and up gives the scene one frame with the pointer held, and the pointer
  // does not move in between.
  void PressAt(Vector2 world) {
    ScriptedInput::PointerDown(Screen(world));
    Step();
    ScriptedInput::PointerUp();
    Step();
  }
  // The panel grows in a third of a second before its swatches can be hit.
  void OpenColours() {
    Click(kColors);
    Steps(20);
  }
  // Tests the flag before stepping, so a look that is already over gives 0. The limit lies above
  // the 400 frames the callers allow, so a slightly slow glide is reported as a number, and -1
  // means it never ended.
  int FramesUntilLookEnds() {
    for (int n = 0; n <= 450; ++n) {
      if (!massive->isAnimation) return n;
      Step();
    }
    return -1;
  }
  // A flat body on two wheels, launched.
  void LaunchACar() {
    StrokeThrough({{-2, -0.8f}, {-1, -0.8f}, {0, -0.8f}, {1, -0.8f}, {2, -0.8f}});
    DropWheelAt({-1.5f, -1.3f});
    DropWheelAt({1.5f, -1.3f});
    Click(kLaunch);
    // A failed assertion here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(Massive::play);
  }

  // Belongs to the loaded scene, so a test that loads a scene again must fetch it again.
  Massive* massive = nullptr;
};

TEST_F(WorkshopToolsTest, TheToolBarHoldsTheFourToolsBesideUndo) {
  for (const char* path : {kColors, kErase, kWidth, kLook, "Canvas/TwoCanvas/clr/Undo"})
    EXPECT_NE(GameObject::Find(path), nullptr) << path;
  auto* width = GameObject::Find(kWidth)->GetComponent<platform::Dropdown>();
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->options.size(), 3u);
  EXPECT_NE(width->gameObject()->GetComponent<game::Depth>(), nullptr);
  OpenColours();
  for (int i = 1; i <= 18; ++i)
    EXPECT_NE(GameObject::Find("Canvas/col/Color" + std::to_string(i)), nullptr) << i;
  EXPECT_NE(GameObject::Find("Canvas/col/Close"), nullptr);
}

TEST_F(WorkshopToolsTest, ASwatchColoursTheNextStrokeAndTheStrokesBeforeKeepTheirs) {
  // The colours past the first come from the shop: these two were bought.
  using game::StoredPreferences;
  // Keys count from one below the swatch number: 1 and 4 unlock Color2 and Color5, the two pressed
  // below. They are stored before the scene is loaded.
  for (int k : {1, 4})
    StoredPreferences::SetString(StoredPreferences::ColorKey(k), StoredPreferences::ColorKey(k));
  LoadScene(&game::BuildWorkshopScene, 5);
  Step();
  // The load replaced the scene, so the pointer fetched in SetUp no longer serves.
  massive = platform::Camera::main()->gameObject()->GetComponent<Massive>();
  StrokeThrough({{-3, 1}, {-2, 1}, {-1, 1}, {0, 1}});
  GameObject* first = massive->trail.back().get();

  OpenColours();
  EXPECT_TRUE(massive->col->activeSelf());
  // Counted with the panel already open, so that only the swatch press can change the number.
  const std::size_t listed = massive->trail.size();
  Click("Canvas/col/Color5");
  EXPECT_FALSE(massive->col->activeSelf());
  EXPECT_EQ(massive->color, 5);
  EXPECT_EQ(massive->trail.size(), listed) << "the swatch press drew nothing that stays";

  // The colour goes to the stroke drawn last, and to those drawn next.
  EXPECT_EQ(Shown(first), Color32(255, 216, 0, 255));
  StrokeThrough({{-3, -1}, {-2, -1}, {-1, -1}, {0, -1}});
  GameObject* second = massive->trail.back().get();
  Step();
  EXPECT_EQ(Shown(second), Color32(255, 216, 0, 255));

  // The panel's close control: no colour chosen, nothing drawn.
  OpenColours();
  const std::size_t open = massive->trail.size();
  Click("Canvas/col/Close");
  EXPECT_FALSE(massive->col->activeSelf());
  EXPECT_EQ(massive->trail.size(), open);
  EXPECT_EQ(massive->color, 5);
  OpenColours();
  Click("Canvas/col/Color2");
  Step();
  EXPECT_EQ(Shown(second), Color32(0, 19, 127, 255)) << "the newest follows the choice";
  EXPECT_EQ(Shown(first), Color32(255, 216, 0, 255)) << "an older one keeps its colour";
}

TEST_F(WorkshopToolsTest, TheEraserTakesAStrokeAndAWheelUnderThePressButNothingUnderItsOwnIcon) {
  StrokeThrough({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // A Ref tests false once its object is destroyed, which is how the erasing is checked below; a
  // raw pointer could not tell.
  Ref<GameObject> stroke = massive->trail.back().get();
  // The wheel's centre lies 0.2 below the stroke's line, so one press at this point reaches both.
  DropWheelAt({1.5f, -0.2f});
  ASSERT_EQ(massive->wheels.size(), 1u);
  Ref<GameObject> wheel = massive->wheels[0].get();
  // A stroke right under the eraser's own icon.
  const Vector2 icon = WorldUnder(kErase);
  // Begun below the tool bar (a press on a tool draws nothing) and led up over the icon.
  StrokeThrough({icon + Vector2{0.0f, -1.6f}, icon + Vector2{0.0f, -1.1f},
                 icon + Vector2{0.0f, -0.6f}, icon, icon + Vector2{0.2f, 0.3f}});
  Ref<GameObject> underIcon = massive->trail.back().get();

  Click(kErase);
  ASSERT_TRUE(massive->erasing);
  EXPECT_NE(Color32(Tint(kErase)), Color32(255, 255, 255, 255)) << "the icon shows erase mode";
  // Counted after the mode is switched on, so the difference below comes from the one press on the
  // level.
  const std::size_t strokes = massive->trail.size();
  PressAt({1.5f, -0.2f});
  EXPECT_FALSE(stroke);
  EXPECT_FALSE(wheel);
  EXPECT_TRUE(massive->wheels.empty());
  EXPECT_EQ(massive->trail.size(), strokes - 1);
  EXPECT_FALSE(massive->Switch->activeSelf()) << "no car strokes while erasing";

  // Erase mode is still on when this press lands over the stroke under the icon, so this is the
  // press that could have erased it.
  Click(kErase);
  EXPECT_FALSE(massive->erasing);
  EXPECT_TRUE(massive->Switch->activeSelf());
  Step();
  EXPECT_EQ(Color32(Tint(kErase)), Color32(255, 255, 255, 255));
  EXPECT_TRUE(underIcon) << "pressing the icon is not erasing";
}

TEST_F(WorkshopToolsTest, TheWidthDropDownSetsTheWidthOfStrokesDrawnAfterwards) {
  Click(kWidth);
  ASSERT_NE(GameObject::Find("Canvas/Dropdown List"), nullptr);
  // Items count from 0, so this is the last of the three widths.
  Click("Canvas/Dropdown List/Item 2: Thick");
  EXPECT_EQ(GameObject::Find(kWidth)->GetComponent<game::Depth>()->i, 2);
  // No stroke is drawn here: the test reads the class-wide values, and both classes keep a width
  // of their own that must agree.
  EXPECT_FLOAT_EQ(game::TrailRendererWith2DCollider::width, 0.8f);
  EXPECT_FLOAT_EQ(game::Trail_Tile::width, 0.8f);
  EXPECT_FLOAT_EQ(game::TrailRendererWith2DCollider::z, 6.0f);
}

TEST_F(WorkshopToolsTest, ALookWhileBuildingGlidesHomeAndBuildingResumes) {
  Click(kLook);
  ASSERT_TRUE(massive->isLook);
  EXPECT_TRUE(massive->Switch_Edge->activeSelf());
  EXPECT_NE(Color32(Tint(kLook)), Color32(255, 255, 255, 255));
  Steps(90);
  auto* cam = platform::Camera::main();
  EXPECT_GT(cam->orthographicSize, 7.0f) << "the view widens over the level";

  Click(kLook);
  // Either the glide home has begun or the look is already over; in the second case the wait below
  // returns 0.
  ASSERT_TRUE(massive->isAnimation || !massive->isLook);
  const int frames = FramesUntilLookEnds();
  ASSERT_GE(frames, 0);
  EXPECT_LE(frames, 400);
  // Compared exactly, not within a tolerance: the glide has to finish on the building view itself,
  // at size 5.
  EXPECT_EQ(cam->transform()->position(), Vector3(0.0f, 0.0f, -10.0f));
  EXPECT_EQ(cam->orthographicSize, 5.0f);
  EXPECT_FALSE(massive->isLook);
  EXPECT_FALSE(Massive::play);
  EXPECT_TRUE(massive->Switch->activeSelf());
  EXPECT_FALSE(massive->Switch_Edge->activeSelf());
  EXPECT_TRUE(massive->clr->activeInHierarchy());
  EXPECT_TRUE(massive->pl->activeInHierarchy());
  Step();
  EXPECT_EQ(Color32(Tint(kLook)), Color32(255, 255, 255, 255));
}

TEST_F(WorkshopToolsTest, ALookDuringARunEndsAtTheCarAndTheRunGoesOnThenCancelGoesBackToBuilding) {
  // Launching in erase mode leaves it.
  Click(kErase);
  ASSERT_TRUE(massive->erasing);
  Click(kErase);
  LaunchACar();
  EXPECT_FALSE(massive->erasing);
  Steps(30);

  Click(kRunLook);
  ASSERT_TRUE(massive->isLook);
  EXPECT_FALSE(platform::Physics2D::autoSimulation()) << "the world holds still for the look";
  // Taken after the simulation has stopped, so the exact comparison 60 steps later is fair. The
  // same point is where the camera must end up.
  const Vector3 car = massive->Car->position();
  Steps(60);
  EXPECT_EQ(massive->Car->position(), car);

  Click(kRunLook);
  const int frames = FramesUntilLookEnds();
  ASSERT_GE(frames, 0);
  EXPECT_LE(frames, 400);
  auto* cam = platform::Camera::main();
  EXPECT_NEAR(cam->transform()->position().x, car.x, 0.5f);
  EXPECT_NEAR(cam->transform()->position().y, car.y, 0.5f);
  // A run is viewed at about 15, against 5 while building, so the look must return to the running
  // view here.
  EXPECT_NEAR(cam->orthographicSize, 15.0f, 0.5f);
  EXPECT_TRUE(Massive::play) << "launched again";
  EXPECT_TRUE(massive->ps->activeSelf());
  EXPECT_FALSE(massive->clr->activeInHierarchy());
  EXPECT_TRUE(platform::Physics2D::autoSimulation());

  // The running car's cancel control: the view swings back to 5, then it stops.
  Steps(30);
  Click("Canvas/cancel");
  int n = 0;
  // The run flag stays set while the view swings back, so the loop waits on it. The limit of 900
  // steps keeps a stuck cancel from hanging the test, and the check after the loop reports it.
  while (Massive::play && n < 900) {
    Step();
    ++n;
  }
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(Massive::smoothedValue, 5.0f);
  EXPECT_FALSE(massive->cancel->activeSelf());
  EXPECT_TRUE(massive->clr->activeSelf());
  Step();
  // Time is slowed to almost nothing, not to zero, and is read one step after the run has ended.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);

  // Building again: the tools, the launch button and the car pen are back,
  // the pedals are gone, and the stopped car launches again.
  EXPECT_TRUE(massive->clr->activeInHierarchy());
  EXPECT_TRUE(GameObject::Find(kLaunch)->activeInHierarchy());
  EXPECT_FALSE(massive->ps->activeSelf());
  EXPECT_TRUE(massive->Switch->activeSelf());
  EXPECT_FALSE(massive->Switch_Edge->activeSelf());
  // Nothing is drawn in between, so this launch has only the car from the cancelled run to use.
  Click(kLaunch);
  EXPECT_TRUE(Massive::play);
  EXPECT_TRUE(massive->ps->activeSelf());
  EXPECT_TRUE(massive->cancel->activeSelf());
}

}  // namespace
