// The workshop's tools: colours, the eraser, the look over the level, the
// two ways a run stops, the line width and the collision eraser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pictures.h"
#include "driving/smooth_camera.h"
#include "garage/save.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "scenes/wheel_templates.h"
#include "stroke/stroke_world.h"
#include "workshop/depth.h"
#include "workshop/erase.h"

namespace {

using game::Massive;
using game::SmoothCamera;
using game::Trail_Tile;
using game::TrailRendererWith2DCollider;
using platform::Color32;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

// The byte colours a stroke shows for colour choice 1 and, on the next line, choice 5.
constexpr Color32 kFirst(48, 47, 65, 255);
constexpr Color32 kYellow(255, 216, 0, 255);

// The fixture puts a whole workshop in front of each test. Tests call the handlers on `massive`
// directly, then use Step or Steps to let per-frame work such as recolouring, zooming and gliding
// happen. A check placed before a Step therefore demands an immediate effect, and one placed after
// it allows a frame.
class ToolsTest : public testing_support::StrokeWorld {
 protected:
  // The order matters: the base world and MakeWorkshop come first because the lines after them use
  // `massive` and `camera`. The closing Step runs one frame, so a test body starts with the first
  // frame already behind it.
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    // The ordinary mode is the default here; the pause test turns `endless` on itself because it
    // expects the zoom slider back at 1 in that mode.
    massive->endless = false;
    follow = camera->AddComponent<SmoothCamera>();
    follow->sens = 10;
    MakeInterfacePanels();

    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
    platform::Image* col = platform::UiFactory::CreateImage("col", canvas->transform(), {});
    platform::AnimationClip show("show");
    // The panel grows from nothing to full size in x and y over 0.3 seconds while z stays 1. The
    // clip's name is what the panel test passes to IsPlaying.
    show.Scale("", {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
    col->gameObject()->AddComponent<platform::Animation>()->AddClip(show);
    massive->col = col->gameObject();

    // The zoom slider sits on the first child of the zoom object.
    GameObject* zoom = platform::UiFactory::CreateObject("RepeatButton", canvas->transform(), {});
    slider = platform::UiFactory::CreateSlider("Slider", zoom->transform(), {});
    slider->maxValue = 10.0f;
    // The start value 7 differs from the 1 that ending a look or pausing must set, so a slider
    // nobody touched cannot pass those checks. The maximum is raised first so that 7 lies inside
    // the range.
    slider->SetValueWithoutNotify(7.0f);
    massive->RepeatButton = zoom;
    Step();
  }

  // A stroke as the pens leave one; with a box collider around `at` if asked.
  GameObject* AddStroke(Vector2 at = {100.0f, 100.0f}, bool solid = false) {
    GameObject* go = GameObject::Create("Trail");
    go->tag = "trail";
    go->transform()->SetParent(car->transform(), true);
    // Strokes begin on the fixture's one shared material. That lets the colour tests tell
    // recolouring a single stroke from recolouring the material, which would change the older
    // strokes too.
    go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    if (solid) {
      auto* poly = go->AddComponent<platform::PolygonCollider2D>();
      // Half the side of the square. For `at` = (1, -1) the corners run from (0.7, -1.3) to (1.3,
      // -0.7). The outline itself carries the position; the object is not moved to `at`.
      const float h = 0.3f;
      poly->SetPoints(
          {{at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}});
    }
    // The last entry of `trail` counts as the newest stroke, so the order of AddStroke calls
    // decides which stroke a colour choice reaches. The log entry keeps the event log in step with
    // the list.
    massive->trail.emplace_back(go);
    Massive::eventLogger.emplace_back("line");
    return go;
  }
  GameObject* AddWheel(Vector2 at) {
    GameObject* w = platform::Instantiate(game::WheelTemplates::Wheel(), {at.x, at.y, 0.0f},
                                          platform::Quaternion::identity());
    // A wheel is entered in both the list and the event log, as a stroke is, but under its own
    // word.
    massive->wheels.emplace_back(w);
    Massive::eventLogger.emplace_back("wheel");
    return w;
  }
  // Converts the material's colour to bytes, so comparisons with the constants above are exact and
  // need no tolerance.
  static Color32 Shown(GameObject* stroke) {
    return Color32(stroke->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color);
  }
  platform::Camera* Cam() const { return camera->GetComponent<platform::Camera>(); }
  // A car ready for a launch: two strokes, one wheel, and somewhere to save it.
  void ReadyToLaunch() {
    // A keeper as the scene has one: it can build the wheels it keeps.
    auto* keeper = GameObject::Create("Save_manager")->AddComponent<game::Save>();
    keeper->wheel = game::WheelTemplates::Wheel();
    for (int d = 0; d < game::Pictures::kWheelDesigns; ++d)
      keeper->sprites.push_back(game::Pictures::Wheel(d));
    massive->error = GameObject::Create("error");
    AddStroke();
    AddStroke();
    AddWheel({0.0f, -1.0f});
  }
  // Frames until the look's animation is over; -1 if it is still going after `limit`.
  int FramesUntilLookEnds(int limit = 450) {
    // The flag is read before each step, so 0 means the look was already over at the call, and an
    // animation that ends during the third Step gives 3. Callers assert at least 1, which rejects
    // both 0 and the -1 of a look that never ended.
    for (int n = 0; n <= limit; ++n) {
      if (!massive->isAnimation) return n;
      Step();
    }
    return -1;
  }

  // The camera's follow component. A look switches it off, and the end of the look must switch it
  // on again.
  SmoothCamera* follow = nullptr;
  platform::Slider* slider = nullptr;
};

// ---- colours ----------------------------------------------------------------

TEST_F(ToolsTest, ColorsOpensThePanelWithItsAnimation) {
  // Hidden first, so the panel can only be showing later because Colors opened it.
  massive->col->SetActive(false);
  massive->Colors();
  EXPECT_TRUE(massive->col->activeSelf());
  EXPECT_TRUE(massive->col->GetComponent<platform::Animation>()->IsPlaying("show"));
  EXPECT_TRUE(massive->trail.empty()) << "opening deletes nothing";
}

// Pairs a handler with the colour number it must set. The lambdas capture nothing, which is what
// allows them to be stored as plain function pointers.
struct Choice {
  void (*handler)(Massive&);
  int color;
};

// A press on a swatch or the cross is the interface's and drew nothing, so
// the handlers keep every stroke.
TEST_F(ToolsTest, EachColourHandlerChoosesItsColourKeepsTheStrokesAndClosesThePanel) {
  const std::vector<Choice> choices{
      {[](Massive& m) { m.One(); }, 1},   {[](Massive& m) { m.Two(); }, 2},
      {[](Massive& m) { m.Three(); }, 3}, {[](Massive& m) { m.Four(); }, 4},
      {[](Massive& m) { m.Five(); }, 5},  {[](Massive& m) { m.Six(); }, 6},
      {[](Massive& m) { m.Seven(); }, 7}, {[](Massive& m) { m.Eight(); }, 8},
      {[](Massive& m) { m.Nine(); }, 9}};
  // A Ref turns false once its object is destroyed, so it can still be tested then, where a raw
  // pointer would dangle. The Step inside the loop gives a delayed destruction time to show.
  Ref<GameObject> kept = AddStroke();
  for (const Choice& c : choices) {
    // Reopened each round because the handler of the round before has closed it.
    massive->col->SetActive(true);
    c.handler(*massive);
    EXPECT_EQ(massive->color, c.color);
    EXPECT_FALSE(massive->col->activeSelf());
    ASSERT_EQ(massive->trail.size(), 1u) << c.color;
    EXPECT_EQ(massive->trail.back().get(), kept.get());
    Step();
    EXPECT_TRUE(kept) << c.color;
  }
  // Choices above 9 have no handler in the list above and are reached through ChangeColor. 18 is
  // the upper end of the range: the off-table test below uses 19 as its first value beyond it.
  massive->ChangeColor(18);
  Step();
  EXPECT_EQ(massive->color, 18);
  EXPECT_EQ(massive->trail.size(), 1u);
}

TEST_F(ToolsTest, ClosesHidesThePanelAndKeepsTheStrokes) {
  AddStroke();
  AddStroke();
  massive->col->SetActive(true);
  massive->Closes();
  EXPECT_FALSE(massive->col->activeSelf());
  EXPECT_EQ(massive->trail.size(), 2u);
  // The second call covers an empty list: closing must cope with having no stroke to look at.
  massive->trail.clear();
  massive->Closes();
  EXPECT_TRUE(massive->trail.empty());
}

TEST_F(ToolsTest, ColourFiveGoesToTheNewestStrokeOnlyAndStaysWithItWhenANewerComes) {
  GameObject* older = AddStroke();
  Step();
  massive->ChangeColor(5);
  Step();
  EXPECT_EQ(Shown(older), kYellow) << "the stroke drawn last";

  // No new ChangeColor call is made here. Choice 5 is still in force, so the new stroke must take
  // it up within the next frame.
  GameObject* newer = AddStroke();
  Step();
  EXPECT_EQ(Shown(newer), kYellow);
  massive->ChangeColor(2);
  Step();
  EXPECT_EQ(Shown(newer), Color32(0, 19, 127, 255));
  EXPECT_EQ(Shown(older), kYellow) << "no longer the newest: it keeps its colour";
}

TEST_F(ToolsTest, AColourOffTheTableStopsRecolouringUntilARealOneIsChosen) {
  // The values probe both edges and beyond: 0 lies just under the first choice, 19 just over the
  // last, and -3 is negative.
  for (int off : {0, 19, -3}) {
    // Each round ends on choice 5, so the next one has to return to choice 1 before it can expect
    // kFirst.
    massive->ChangeColor(1);
    GameObject* stroke = AddStroke();
    Step();
    ASSERT_EQ(Shown(stroke), kFirst);
    massive->ChangeColor(off);
    Step();
    EXPECT_EQ(massive->color, off);
    EXPECT_EQ(Shown(stroke), kFirst) << off;
    // The shared material is checked as well as the stroke, because later strokes start from it; a
    // stray write here would tint them all.
    EXPECT_EQ(Color32(material->color), kFirst) << off;
    GameObject* later = AddStroke();
    Step();
    EXPECT_EQ(Shown(later), kFirst) << off << ": a new stroke shows the stroke material as it was";

    // A valid choice revives recolouring, but only for the newest stroke: `later` turns yellow
    // while `stroke` keeps kFirst.
    massive->ChangeColor(5);
    Step();
    EXPECT_EQ(Shown(later), kYellow) << off;
    EXPECT_EQ(Shown(stroke), kFirst) << off;
  }
}

// ---- the eraser -----------------------------------------------------------

TEST_F(ToolsTest, EraseModeStopsRecolouringAndHidesTheCarPenUntilItEnds) {
  massive->EnableErase();
  EXPECT_TRUE(massive->erasing);
  EXPECT_TRUE(massive->loaded);
  // Hiding the pen is checked after a frame, while DisableErase below must bring it back within
  // the call itself.
  Step();
  EXPECT_FALSE(massive->Switch->activeSelf());
  massive->DisableErase();
  EXPECT_FALSE(massive->erasing);
  EXPECT_FALSE(massive->loaded);
  EXPECT_TRUE(massive->Switch->activeSelf());
}

// One press must clear the stroke and the wheel lying under the same point, while a distant
// stroke, a distant wheel and an untagged object under the press all survive.
TEST_F(ToolsTest, APressWhileErasingTakesAStrokeAndAWheelThereTogetherAndNothingElse) {
  const Vector2 at{1.0f, -1.0f};
  GameObject* far = AddStroke({-3.0f, 2.0f}, true);
  Ref<GameObject> stroke = AddStroke(at, true);
  Ref<GameObject> wheel = AddWheel(at);
  GameObject* otherWheel = AddWheel({-3.0f, -1.0f});
  GameObject* road = GameObject::Create("Block");  // untagged: never erased
  road->transform()->SetPosition({at.x, at.y, 0.0f});
  // The box is centred on the press point and spans x 0 to 2 and y -1.1 to -0.9, so the press
  // really hits the road and its survival means something.
  road->AddComponent<platform::BoxCollider2D>()->SetSize({2.0f, 0.2f});
  // A copy rather than a reference, taken after the setup calls have written their entries, so any
  // later change to the log shows up as a difference.
  const auto log = Massive::eventLogger;

  Press(at);  // not erasing: a press is just a press
  Release();
  ASSERT_TRUE(stroke);
  ASSERT_TRUE(wheel);

  massive->EnableErase();
  Press(at);
  // The lists are checked while the press is still held, the objects only after Release: the
  // entries must go at once, but destruction may finish later.
  EXPECT_EQ(massive->trail.size(), 1u) << "the list entries go at once";
  ASSERT_EQ(massive->wheels.size(), 1u);
  EXPECT_EQ(massive->wheels[0].get(), otherWheel);
  Release();
  EXPECT_FALSE(stroke);
  EXPECT_FALSE(wheel);
  EXPECT_EQ(massive->trail[0].get(), far);
  EXPECT_TRUE(platform::Ref<GameObject>(road));
  EXPECT_EQ(Massive::eventLogger, log) << "erasing leaves the event log alone";

  // Only the press erases: holding and moving over the far stroke does not.
  Press({-1.0f, 2.0f});
  // The far stroke's square spans x -3.3 to -2.7, so the press at x = -1 misses it and only this
  // move passes onto it.
  Move({-3.0f, 2.0f});
  Release();
  EXPECT_EQ(massive->trail.size(), 1u);
}

TEST_F(ToolsTest, TheCarRootIsNeverErasedWhateverItsTag) {
  const Vector2 at{2.0f, 1.0f};
  car->transform()->SetPosition({at.x, at.y, 0.0f});
  // The car needs a collider under the press; without one it would survive simply because nothing
  // was hit.
  car->AddComponent<platform::CircleCollider2D>()->SetRadius(0.4f);
  massive->EnableErase();
  for (const char* tag : {"trail", "Player", "Car"}) {
    car->tag = tag;
    // The car is also put in both lists, so neither its tag nor its being listed as a stroke or
    // wheel may get it erased, and the entries must stay.
    massive->trail.emplace_back(car);
    massive->wheels.emplace_back(car);
    Press(at);
    Release();
    EXPECT_TRUE(platform::Ref<GameObject>(car)) << tag;
    EXPECT_EQ(massive->trail.size(), 1u) << tag;
    EXPECT_EQ(massive->wheels.size(), 1u) << tag;
    // Emptied so that the next tag again starts from exactly one entry in each list.
    massive->trail.clear();
    massive->wheels.clear();
  }
}

TEST_F(ToolsTest, APressOnAControlWhileErasingErasesNothingUnderIt) {
  const Vector2 at{0.0f, 0.0f};
  Ref<GameObject> stroke = AddStroke(at, true);
  auto* canvas = GameObject::Find("Canvas");
  // Anchored at (0.5, 0.5), the 80 by 80 button sits in the middle of the canvas, over the stroke
  // at the world's origin. The press therefore has both a control and a stroke beneath it.
  platform::UiFactory::CreateButton("Tool", canvas->transform(), {{0.5f, 0.5f}, {0, 0}, {80, 80}},
                                    "T");
  massive->EnableErase();
  Press(at);
  Release();
  EXPECT_TRUE(stroke);
  EXPECT_EQ(massive->trail.size(), 1u);
}

// ---- the look over the level ---------------------------------------------

TEST_F(ToolsTest, LookLevelZoomsOutWithTheWorldHeldStill) {
  // Switched on beforehand, so finding it off afterwards proves that LookLevel stopped the
  // physics.
  platform::Physics2D::SetAutoSimulation(true);
  massive->LookLevel();
  EXPECT_FALSE(follow->enabled());
  EXPECT_EQ(Massive::targetValue, 20.0f);
  EXPECT_EQ(Massive::speed, 15.0f);
  EXPECT_TRUE(massive->isLook);
  EXPECT_TRUE(Massive::play);
  EXPECT_FALSE(massive->Switch->activeSelf());
  EXPECT_TRUE(massive->Switch_Edge->activeSelf());
  EXPECT_TRUE(Massive::time);
  EXPECT_FALSE(platform::Physics2D::autoSimulation());
  Steps(60);
  EXPECT_GT(Cam()->orthographicSize, 6.0f) << "the zoom step widens the view";
  // The target stays at 20 while the view widens towards it; the zoom step moves the view and
  // leaves the goal alone.
  EXPECT_EQ(Massive::targetValue, 20.0f);
}

// One way of arriving at the end of a look; the same test body runs for each.
struct LookBack {
  const char* why;
  bool looked;  // through LookLevel first (game time runs) or straight from building
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LookBack. Without it a failing case would be printed as raw bytes.
void PrintTo(const LookBack& c, std::ostream* os) {
  *os << c.why;
}

class LookBackTest : public ToolsTest, public ::testing::WithParamInterface<LookBack> {};

// CancelLookLevel only starts the return: the zoom values and slider are set at once, the camera
// glides over several frames, and panels, pens, follow and physics come back when the glide is
// done. The checks follow that order.
TEST_P(LookBackTest, WithoutACarTheViewGlidesHomeToZoomFiveAndBuildingResumes) {
  const Vector3 home = massive->defaultPos;
  if (GetParam().looked) {
    massive->LookLevel();
    Steps(90);
  } else {
    // Game time all but stopped: the glide cannot move on it, the frame cap ends it.
    ASSERT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
    Cam()->orthographicSize = 12.0f;
  }
  // Far from home, so there is a real distance to glide and the look cannot end within the call.
  camera->transform()->SetPosition({25.0f, 8.0f, -10.0f});
  // Both are hidden by hand, so that seeing them active at the end shows that the look's end
  // restores them.
  massive->clr->SetActive(false);
  massive->TwoCanvas->SetActive(false);

  massive->CancelLookLevel();
  EXPECT_TRUE(massive->isAnimation);
  EXPECT_FALSE(massive->clr->activeSelf());
  EXPECT_FALSE(massive->pl->activeSelf());
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(Massive::targetValue, 5.0f);
  EXPECT_EQ(Massive::smoothedValue, 5.0f);
  const int frames = FramesUntilLookEnds();
  ASSERT_GE(frames, 1);
  // The helper waits up to 450 frames, so a glide that ends late, after 401 frames or more, fails
  // here with its case named, while one that never ends fails the assertion above.
  EXPECT_LE(frames, 400) << GetParam().why;

  // Compared exactly: the glide must finish on home itself, not merely near it.
  EXPECT_EQ(camera->transform()->position(), home);
  EXPECT_EQ(Cam()->orthographicSize, 5.0f);
  EXPECT_FALSE(massive->isLook);
  EXPECT_FALSE(Massive::time);
  EXPECT_FALSE(Massive::play);
  for (GameObject* shown :
       {massive->TwoCanvas.get(), massive->clr.get(), massive->pl.get(), massive->Switch.get()})
    EXPECT_TRUE(shown->activeSelf()) << shown->name;
  EXPECT_FALSE(massive->Switch_Edge->activeSelf());
  EXPECT_FALSE(massive->ps->activeSelf());
  EXPECT_TRUE(follow->enabled());
  EXPECT_TRUE(platform::Physics2D::autoSimulation());
  // The zoom step takes over from 5; the look's push may still carry it a
  // little past before it settles (the zoom keeps to real time while
  // building, so the push shows).
  Steps(10);
  EXPECT_NEAR(Cam()->orthographicSize, 5.0f, 1.0f);
  Steps(600);
  EXPECT_NEAR(Cam()->orthographicSize, 5.0f, 0.05f) << "settled";
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookBackTest,
                         ::testing::Values(LookBack{"after a look", true},
                                           LookBack{"game time stopped", false}),
                         [](const ::testing::TestParamInfo<LookBack>& i) {
                           // Test names may hold only letters, digits and underscores, so the
                           // `why` texts with their spaces cannot serve here.
                           return i.param.looked ? std::string("AfterALook")
                                                 : std::string("TimeStopped");
                         });

TEST_F(ToolsTest, AtHomeAndCloseEnoughTheLookEndsWithoutWaitingAFrame) {
  massive->LookLevel();
  // No frame has passed since LookLevel, so the camera is still at home, and 4.5 is already closer
  // than the home zoom of 5. With nothing left to glide, the look must end inside the call.
  Cam()->orthographicSize = 4.5f;
  const auto frame = platform::Time::frameCount();
  massive->CancelLookLevel();
  EXPECT_EQ(platform::Time::frameCount(), frame);
  EXPECT_FALSE(massive->isAnimation);
  EXPECT_FALSE(massive->isLook);
  EXPECT_FALSE(Massive::play);
  EXPECT_TRUE(massive->Switch->activeSelf());
  EXPECT_EQ(camera->transform()->position(), massive->defaultPos);
}

TEST_F(ToolsTest, AfterALaunchTheLookEndsAtTheCarZoomedToFifteenAndTheCarRunsAgain) {
  ReadyToLaunch();
  massive->Click();
  ASSERT_TRUE(Massive::play);
  Steps(5);
  // The car has moved off, and the camera sits at home: nothing to glide over
  // at the first moment, then straight to the car.
  car->transform()->SetPosition({14.0f, 3.0f, 0.0f});
  // The presses that begin and end the look draw with the road pen.
  AddStroke();
  massive->LookLevel();
  AddStroke();
  camera->transform()->SetPosition(massive->defaultPos);
  Steps(30);
  ASSERT_GT(Cam()->orthographicSize, 5.0f);
  // Saved first because CancelLookLevel overwrites `defaultPos` with the car's place: a car at
  // (14, 3) gives (14, 3, -10).
  const Vector3 home = massive->defaultPos;

  massive->CancelLookLevel();
  EXPECT_EQ(Massive::targetValue, 15.0f);
  EXPECT_EQ(massive->defaultPos, Vector3(14.0f, 3.0f, -10.0f));
  const int frames = FramesUntilLookEnds();
  ASSERT_GE(frames, 1);
  EXPECT_LE(frames, 400);
  EXPECT_NE(home, massive->defaultPos);
  // Where the animation put it, before the follow takes over.
  EXPECT_NEAR(camera->transform()->position().x, 14.0f, 0.5f);
  EXPECT_NEAR(camera->transform()->position().y, 3.0f, 0.5f);
  EXPECT_NEAR(Cam()->orthographicSize, 15.0f, 0.1f);
  EXPECT_FALSE(massive->isLook);
  EXPECT_TRUE(Massive::play) << "launched again";
  EXPECT_TRUE(Massive::time);
  // A running car has `j` at 1; Pause is the call that sets it back to 0.
  EXPECT_EQ(massive->j, 1);
  EXPECT_TRUE(massive->ps->activeSelf());
  EXPECT_FALSE(massive->clr->activeSelf());
  EXPECT_TRUE(follow->enabled());
  EXPECT_TRUE(platform::Physics2D::autoSimulation());
  EXPECT_EQ(Massive::targetValue, 15.0f) << "a relaunch with a live target keeps the zoom";
}

// ---- stopping a run ---------------------------------------------------------

TEST_F(ToolsTest, PauseStopsTheRunAtOnceAndKeepsTheStrokes) {
  ReadyToLaunch();
  massive->endless = true;
  massive->Click();
  Steps(3);
  AddStroke();  // a road drawn during the run
  const std::size_t before = massive->trail.size();
  Ref<GameObject> hint = GameObject::Create("hint");
  // Objects tagged "delete" must vanish when a run stops. The checks on them come after a Step,
  // since destruction may take until the frame ends.
  hint->tag = "delete";
  massive->Pause();
  EXPECT_EQ(massive->j, 0);
  EXPECT_EQ(massive->trail.size(), before) << "the stop press drew nothing to drop";
  EXPECT_FALSE(Massive::time);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  EXPECT_TRUE(platform::Physics2D::autoSimulation());
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "endless";
  EXPECT_FALSE(Massive::play);
  EXPECT_FALSE(massive->cancel->activeSelf());
  Step();
  EXPECT_FALSE(hint);
}

TEST_F(ToolsTest, WaitForAnimationZoomsBackToFiveBeforeTheCarStops) {
  ReadyToLaunch();
  massive->Click();
  Steps(120);
  ASSERT_GT(Massive::smoothedValue, 6.0f);
  // The zoom at the moment of stopping sets the pace of the return: from 9, for example, the speed
  // would be -18. It is negative because the view has to narrow.
  const float wide = Massive::smoothedValue;
  Ref<GameObject> hint = GameObject::Create("hint");
  hint->tag = "delete";

  massive->StartRoutine(massive->WaitForAnimation());
  EXPECT_EQ(Massive::targetValue, 5.0f);
  EXPECT_FLOAT_EQ(Massive::speed, -2.0f * wide);
  Step();
  EXPECT_TRUE(Massive::time) << "still running while the view swings back";
  EXPECT_TRUE(Massive::play);
  int frames = 0;
  // The frame limit keeps a zoom that never arrives from hanging the test; the check after the
  // loop then fails instead.
  while (Massive::play && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(Massive::smoothedValue, 5.0f);
  EXPECT_FALSE(Massive::time);
  Step();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  EXPECT_TRUE(platform::Physics2D::autoSimulation());
  EXPECT_TRUE(massive->clr->activeSelf());
  EXPECT_FALSE(massive->cancel->activeSelf());
  // Unlike Pause, this way of stopping does not reset `j`.
  EXPECT_EQ(massive->j, 1) << "left as it was";
  EXPECT_FALSE(hint);
}

TEST_F(ToolsTest, WaitForAnimationEndsAlsoWhenTheZoomTargetRunsPastTheClosestZoom) {
  ReadyToLaunch();
  massive->Click();
  Steps(60);
  massive->StartRoutine(massive->WaitForAnimation());
  // With the target under 5, the wait has to end on the closest zoom, 5, and not on reaching the
  // target.
  Massive::targetValue = 2.0f;  // a zoom-in button held meanwhile
  Steps(600);
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(Massive::smoothedValue, 5.0f);
}

// ---- line width -------------------------------------------------------------

class DepthTest : public testing_support::World {
 protected:
  platform::Dropdown* MakeDropdown(int options) {
    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
    std::vector<std::string> names;
    // Appended, not "w" + ...: GCC 12 at -O3 sees a false overlap there.
    for (int k = 0; k < options; ++k) names.push_back(std::string("w").append(std::to_string(k)));
    auto* dd = platform::UiFactory::CreateDropdown("Width", canvas->transform(), {}, names);
    // Depth goes on the drop-down's own object; the test without a drop-down shows what it reports
    // when there is none.
    depth = dd->gameObject()->AddComponent<game::Depth>();
    return dd;
  }
  game::Depth* depth = nullptr;
};

TEST_F(DepthTest, EachChoiceSetsTheWidthOfBothPensAndTheDepthOfCarStrokes) {
  // The expected result of one choice: choice 1, for instance, gives both pens width 0.45 and puts
  // car strokes at depth 6.
  struct Row {
    int value;
    float width, z;
  };
  platform::Dropdown* dd = MakeDropdown(3);
  Step();
  for (const Row& r : {Row{2, 0.8f, 6.0f}, Row{1, 0.45f, 6.0f}, Row{0, 0.12f, 5.0f}}) {
    // -1 is none of the expected values, so a setting that Change fails to write is caught instead
    // of passing on what the row before left behind.
    TrailRendererWith2DCollider::width = Trail_Tile::width = TrailRendererWith2DCollider::z = -1.0f;
    dd->SetValueWithoutNotify(r.value);
    depth->Change();
    EXPECT_EQ(depth->i, r.value);
    EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::width, r.width) << r.value;
    EXPECT_FLOAT_EQ(Trail_Tile::width, r.width) << r.value;
    EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::z, r.z) << r.value;
  }
}

TEST_F(DepthTest, ItRunsOnceAtItsFirstFrameWithTheChoiceAlreadyMade) {
  platform::Dropdown* dd = MakeDropdown(3);
  dd->SetValueWithoutNotify(1);
  // The choice is already 1, but Depth has not run yet, so the width is still the starting 0.12.
  // The Step below is what applies it, with no call to Change.
  EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::width, 0.12f);
  Step();
  EXPECT_EQ(depth->i, 1);
  EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::width, 0.45f);
  EXPECT_FLOAT_EQ(Trail_Tile::width, 0.45f);
}

TEST_F(DepthTest, AValueOutsideTheTableIsRecordedButChangesNoWidth) {
  // Six options make 3 and 5 valid for the drop-down itself, though the widths stop at choice 2.
  // Choice 1 is applied first to give known values that must survive.
  platform::Dropdown* dd = MakeDropdown(6);
  Step();
  dd->SetValueWithoutNotify(1);
  depth->Change();
  for (int v : {3, 5}) {
    dd->SetValueWithoutNotify(v);
    depth->Change();
    EXPECT_EQ(depth->i, v);
    EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::width, 0.45f) << v;
    EXPECT_FLOAT_EQ(Trail_Tile::width, 0.45f) << v;
    EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::z, 6.0f) << v;
  }
}

TEST_F(DepthTest, WithoutADropDownItSaysSoAndChangesNothing) {
  // Tolerates the scene fault this test causes on purpose and counts it. It has to be alive during
  // the Step, where the report is made, and the last line reads its count.
  platform::SceneCheck::Tolerate broken;
  auto* lone = GameObject::Create("Width")->AddComponent<game::Depth>();
  // Choice 2 would mean width 0.8, so finding `i` still 2 and the width still 0.12 shows that
  // neither was touched.
  lone->i = 2;
  Step();
  EXPECT_EQ(lone->i, 2);
  EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::width, 0.12f);
  EXPECT_TRUE(testing_support::LogContains("Depth: no drop-down"));
  EXPECT_GE(broken.count(), 1);
}

// ---- the collision eraser -------------------------------------------------

class CollisionEraserTest : public testing_support::World {
 protected:
  // Builds a still bar around the origin, 4 wide and 0.5 high, so its top edge lies at y = 0.25.
  // The flag chooses between a solid collider and a trigger.
  GameObject* Eraser(bool trigger) {
    GameObject* go = GameObject::Create("Eraser");
    auto* box = go->AddComponent<platform::BoxCollider2D>();
    box->SetSize({4.0f, 0.5f});
    box->SetIsTrigger(trigger);
    go->AddComponent<game::Erase>();
    return go;
  }
  // A ball dropped from just above the eraser.
  static GameObject* Ball() {
    GameObject* go = GameObject::Create("Ball");
    // With radius 0.3 the ball's underside starts at y = 0.7, which is 0.45 above the bar's top
    // edge: it begins clear of the bar and has to fall into it.
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    go->AddComponent<platform::Rigidbody2D>();
    go->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
    return go;
  }
};

TEST_F(CollisionEraserTest, WhatRunsIntoItIsDestroyed) {
  Ref<GameObject> eraser = Eraser(false);
  Ref<GameObject> ball = Ball();
  Steps(60);
  EXPECT_FALSE(ball);
  // Only the object that runs into the bar goes; the bar itself must remain.
  EXPECT_TRUE(eraser);
}

TEST_F(CollisionEraserTest, ATriggerTakesNothing) {
  Eraser(true);
  Ref<GameObject> ball = Ball();
  Steps(60);
  ASSERT_TRUE(ball);
  // The bar's lower edge is at y = -0.25, so a centre below -0.5 means the ball passed through it.
  // Without this check the test would also pass if the ball had never reached the bar.
  EXPECT_LT(ball->transform()->position().y, -0.5f) << "it fell straight through";
}

}  // namespace
