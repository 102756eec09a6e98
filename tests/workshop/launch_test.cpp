// The launch and its way back: what a launch checks first, what it sets
// going, the camera's zoom on the way out, and the undo's three branches.
#include <gtest/gtest.h>

#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "garage/save.h"
#include "platform/core/debug.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/wheel_templates.h"
#include "stroke/stroke_world.h"
#include "workshop/center_ofmass.h"
#include "workshop/level_bounds.h"

namespace {

using game::Massive;
using game::SmoothCamera;
using game::StoredPreferences;
using platform::GameObject;

// Starts each test from a workshop that has already run its first frame, with the interface
// panels, an error panel, a save object and a centre marker in place. Strokes and wheels then go
// straight into the lists and the log, without pens or drops, so Click() and Cancel() meet a known
// state. Results are read from the shared Massive values, the store, the panels and the debug log.
class LaunchTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    // Set ahead of the first frame, by the end of which motr holds this speed; the launch test
    // later expects the same 900 on the wheel's joint.
    massive->move_speed = 900;
    massive->endless = false;
    MakeInterfacePanels();

    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
    platform::Image* error = platform::UiFactory::CreateImage("error", canvas->transform(), {});
    text = platform::UiFactory::CreateText("Text", error->transform(), {}, "");
    // The clip grows the panel from nothing to full size in 0.2 s. Its name matters, because the
    // first test asks whether "on" is playing.
    platform::AnimationClip on("on");
    on.Scale("", {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.2f, {1.0f, 1.0f, 1.0f}}});
    error->gameObject()->AddComponent<platform::Animation>()->AddClip(on);
    massive->error = error->gameObject();

    GameObject::Create("Save_manager")->AddComponent<game::Save>();
    GameObject* center = GameObject::Create("center");
    center->tag = "center";
    center->transform()->SetPosition({0.25f, -0.5f, 0.0f});
    // The first frame empties the event log and resets play, so it has to pass before a test adds
    // strokes or wheels; entries logged earlier would be lost.
    Step();
  }

  // Adds the list entry and the log entry as a pair, because undo reads the last log word to
  // choose which list to shorten.
  GameObject* AddStroke() {
    GameObject* go = GameObject::Create("Trail");
    go->tag = "trail";
    go->transform()->SetParent(car->transform(), true);
    massive->trail.emplace_back(go);
    Massive::eventLogger.emplace_back("line");
    return go;
  }
  // Uses the real wheel template, since the launch test inspects the body and the joint that come
  // with it. As with strokes, the list and the log grow together.
  GameObject* AddWheel(float x = 0.0f) {
    GameObject* w = platform::Instantiate(game::WheelTemplates::Wheel(), {x, -1.0f, 0.0f},
                                          platform::Quaternion::identity());
    massive->wheels.emplace_back(w);
    Massive::eventLogger.emplace_back("wheel");
    return w;
  }
  // Needs the panel to be open as well as the text to match, so a message left over in a closed
  // panel does not count.
  bool ErrorShows(const std::string& message) const {
    return massive->error->activeSelf() && text->text == message;
  }
  // Each saving of the working car logs "Save:" + its stroke count + "objects".
  static int SavesLogged() {
    int n = 0;
    // "Save:" has 5 characters and "objects" 7, so a size above 12 means something stands between
    // them: "Save:1objects" has 13 and counts. The size test also comes before the subtraction of
    // 7, which would wrap round on a shorter line.
    for (const std::string& line : platform::Debug::Lines())
      n += line.rfind("Save:", 0) == 0 && line.size() > 12 &&
                   line.compare(line.size() - 7, 7, "objects") == 0
               ? 1
               : 0;
    return n;
  }

  platform::Text* text = nullptr;
};

// With neither a wheel nor a stroke both checks would fail, so the wheel message proves which one
// comes first.
TEST_F(LaunchTest, WheelsAreCheckedBeforeStrokes) {
  massive->Click();
  EXPECT_TRUE(ErrorShows("Use at least one wheel!"));
  EXPECT_TRUE(massive->error->GetComponent<platform::Animation>()->IsPlaying("on"));
  EXPECT_FALSE(Massive::play);
  EXPECT_TRUE(platform::Physics2D::autoSimulation()) << "stepping is switched on first";
  // The time scale is rewritten from Massive::time in each frame, so the effect of the refused
  // launch on time can be read only after a step.
  Step();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f) << "but time stays stopped";

  // Closed by hand, so that the second message proves that the second click opened the panel
  // again.
  massive->error->SetActive(false);
  AddWheel();
  massive->Click();
  EXPECT_TRUE(ErrorShows("You don't draw car!")) << "a wheel alone is no car";
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(SavesLogged(), 0);
}

// The press on the launch button is the interface's and drew no stroke, so a
// car of one stroke launches and every stroke stays.
TEST_F(LaunchTest, ALaunchKeepsEveryStrokeAndSetsEverythingGoing) {
  GameObject* body = AddStroke();
  GameObject* wheel = AddWheel(-1.0f);
  massive->Click();

  EXPECT_FALSE(massive->error->activeSelf());
  ASSERT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(massive->trail[0].get(), body);
  EXPECT_FALSE(body->destroyMarked());

  EXPECT_TRUE(Massive::play);
  EXPECT_TRUE(Massive::time);
  EXPECT_EQ(massive->j, 1);
  // The count in memory and the stored one have to move together, because a new workshop reads its
  // count back from the store.
  EXPECT_EQ(Massive::playCount, 1);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kPlayCount), 1);
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kTutorial), "true");
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kLevelTutorial), "true");

  // The wheel is motorised and joined to the car.
  EXPECT_TRUE(wheel->GetComponent<platform::Rigidbody2D>()->simulated());
  auto* joint = wheel->GetComponent<platform::WheelJoint2D>();
  EXPECT_EQ(joint->connectedBody(), car->GetComponent<platform::Rigidbody2D>());
  EXPECT_TRUE(joint->useMotor());
  EXPECT_FLOAT_EQ(joint->motor().motorSpeed, 900.0f);
  EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 150.0f);
  EXPECT_EQ(massive->wheel.get(), joint);

  // The running interface, the road pen, the camera on the car.
  EXPECT_TRUE(massive->ps->activeSelf());
  // MakeInterfacePanels left each of the seven panels in the opposite state, so these lines all
  // check a real change.
  EXPECT_FALSE(massive->pl->activeSelf());
  EXPECT_FALSE(massive->Switch->activeSelf());
  EXPECT_TRUE(massive->Switch_Edge->activeSelf());
  EXPECT_TRUE(massive->cancel->activeSelf());
  EXPECT_FALSE(massive->clr->activeSelf());
  EXPECT_FALSE(massive->TwoCanvas->activeSelf());
  EXPECT_EQ(SmoothCamera::target.get(), car);
  EXPECT_EQ(SavesLogged(), 1);

  // The click sets the shared flag, but the scale and the centre of mass are checked a frame
  // later, once the workshop and the car have run with it.
  Step();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(car->GetComponent<platform::Rigidbody2D>()->centerOfMass(),
            platform::Vector2(0.25f, -0.5f))
      << "the marker's world x and y, as a point of the body";
}

// The second click comes without a stop in between. It still counts as a play, while the save and
// the centre component stay at one.
TEST_F(LaunchTest, ASecondLaunchNeitherSavesAgainNorAddsAnotherCentreOfMass) {
  AddStroke();
  AddStroke();
  AddWheel();
  massive->Click();
  Step();
  massive->Click();
  Step();
  EXPECT_EQ(SavesLogged(), 1);
  EXPECT_EQ(massive->c, 1);
  EXPECT_EQ(car->GetComponents<game::centerOfmass>().size(), 1u);
  EXPECT_EQ(Massive::playCount, 2);
}

// A won attempt lets the car roll off the level; the next launch is a new
// attempt, and leaving the level ends it again.
TEST_F(LaunchTest, ALaunchAfterAWonAttemptWatchesTheLevelsEdgesAgain) {
  auto* level = GameObject::Create("Level")->AddComponent<game::LevelBounds>();
  level->finished = true;
  AddStroke();
  AddWheel();
  massive->Click();
  // The fall check ignores a level marked finished, so a flag left set would keep the new run
  // going after the car fell off.
  EXPECT_FALSE(level->finished);
}

TEST_F(LaunchTest, AGoneDeleteObjectGoesWithTheLaunch) {
  GameObject* temp = GameObject::Create("hint");
  temp->tag = "delete";
  AddStroke();
  AddStroke();
  AddWheel();
  massive->Click();
  // Read before any step: the object is marked at once but removed at the end of a frame, after
  // which this raw pointer would dangle.
  EXPECT_TRUE(temp->destroyMarked());
}

// The first two fields set the scene; the last two are the zoom target and speed expected after
// the click.
struct ZoomCase {
  bool endless;
  bool liveTarget;
  float targetValue;
  float speed;
};

class LaunchZoomTest : public LaunchTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(LaunchZoomTest, TheZoomOnTheWayOutFollowsTheMode) {
  const ZoomCase z = GetParam();
  massive->endless = z.endless;
  GameObject* earlier = GameObject::Create("earlier target");
  if (z.liveTarget) SmoothCamera::target = earlier;
  // These starting values make an untouched zoom visible: a result of 5 and 0 means that the
  // launch left both alone.
  Massive::speed = 0.0f;
  Massive::targetValue = 5.0f;
  AddStroke();
  AddStroke();
  AddWheel();
  massive->Click();
  EXPECT_FLOAT_EQ(Massive::targetValue, z.targetValue);
  EXPECT_FLOAT_EQ(Massive::speed, z.speed);
  EXPECT_EQ(SmoothCamera::target.get(), car);
  EXPECT_EQ(StoredPreferences::GetString(z.endless ? StoredPreferences::kEndlessTutorial
                                                   : StoredPreferences::kLevelTutorial),
            "true");
}

// A level launch without a target zooms to 8 at speed 10, but leaves the zoom as it is when the
// camera already follows something. An endless launch goes to 10 at speed 10 either way.
INSTANTIATE_TEST_SUITE_P(Modes, LaunchZoomTest,
                         ::testing::Values(ZoomCase{false, false, 8.0f, 10.0f},
                                           ZoomCase{false, true, 5.0f, 0.0f},
                                           ZoomCase{true, true, 10.0f, 10.0f},
                                           ZoomCase{true, false, 10.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                           return std::string(info.param.endless ? "Endless" : "Level") +
                                  (info.param.liveTarget ? "FollowingAlready" : "NoTarget");
                         });

// Undo: the press on the undo button is the interface's, so the last entry
// of the log names what to undo.
TEST_F(LaunchTest, UndoAsTheVeryFirstPressLeavesNothingAndSaysSo) {
  // The log and the stroke list are both empty, so Cancel() has to check before it looks at a last
  // entry.
  massive->Cancel();
  EXPECT_TRUE(massive->trail.empty());
  EXPECT_TRUE(Massive::eventLogger.empty());
  EXPECT_TRUE(ErrorShows("You don't draw car!"));
}

TEST_F(LaunchTest, UndoAfterAStrokeTakesThatStroke) {
  GameObject* first = AddStroke();
  GameObject* second = AddStroke();
  massive->Cancel();
  EXPECT_TRUE(second->destroyMarked());
  ASSERT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(massive->trail[0].get(), first);
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line"}));
  EXPECT_FALSE(massive->error->activeSelf());
}

TEST_F(LaunchTest, UndoAfterAStrokeWithNoStrokesLeftTakesAWheelWhileBuilding) {
  // The log says "line", but that stroke was erased already.
  GameObject* wheel = AddWheel();
  // Replaces the "wheel" that AddWheel logged, so the log and the lists disagree on purpose. The
  // undo falls back to the wheel and still uses up the "line" entry.
  Massive::eventLogger = {"line"};
  massive->Cancel();
  EXPECT_TRUE(wheel->destroyMarked());
  EXPECT_TRUE(massive->wheels.empty());
  EXPECT_TRUE(Massive::eventLogger.empty());
}

// The log reads line, wheel, wheel. Each undo takes one entry off its end and the newest wheel off
// the list, leaving the stroke alone.
TEST_F(LaunchTest, UndoAfterAWheelTakesTheWheel) {
  GameObject* stroke = AddStroke();
  GameObject* older = AddWheel(-1.0f);
  GameObject* newer = AddWheel(1.0f);
  massive->Cancel();
  EXPECT_TRUE(newer->destroyMarked());
  EXPECT_FALSE(older->destroyMarked());
  EXPECT_EQ(massive->wheels.size(), 1u);
  EXPECT_FALSE(stroke->destroyMarked());
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line", "wheel"}));

  // A refused drop logged a "wheel" too: the next undo takes the older wheel.
  massive->Cancel();
  EXPECT_TRUE(older->destroyMarked());
  EXPECT_TRUE(massive->wheels.empty());
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line"}));
}

TEST_F(LaunchTest, UndoWhileRunningAfterAWheelDoesNothing) {
  GameObject* stroke = AddStroke();
  GameObject* wheel = AddWheel();
  massive->Click();
  // Copied after the launch, so the comparison below covers the undo alone.
  const auto log = Massive::eventLogger;
  massive->Cancel();
  EXPECT_FALSE(wheel->destroyMarked());
  EXPECT_FALSE(stroke->destroyMarked());
  EXPECT_EQ(Massive::eventLogger, log);
  EXPECT_EQ(massive->wheels.size(), 1u);
}

TEST_F(LaunchTest, UndoWhileRunningNeverTakesAWheel) {
  AddStroke();
  GameObject* wheel = AddWheel();
  massive->Click();
  // Cleared after the click, because a launch without strokes is refused. This empties the list
  // but not the scene; with play set, the undo then reports the missing car instead of falling
  // back to the wheel.
  massive->trail.clear();
  Massive::eventLogger = {"line"};
  massive->Cancel();
  EXPECT_FALSE(wheel->destroyMarked());
  EXPECT_TRUE(ErrorShows("You don't draw car!"));
}

TEST_F(LaunchTest, ClosingTheErrorKeepsTheStrokesAndGivesTheToolsBack) {
  GameObject* stroke = AddStroke();
  // There is no wheel, so this click is refused and opens the error panel that CloseErr() has to
  // close.
  massive->Click();
  massive->clr->SetActive(false);
  massive->CloseErr();
  EXPECT_FALSE(massive->error->activeSelf());
  EXPECT_FALSE(stroke->destroyMarked()) << "the close press drew nothing to drop";
  EXPECT_TRUE(massive->clr->activeSelf());
  EXPECT_FALSE(Massive::time) << "building stays stopped";
}

TEST_F(LaunchTest, AReloadWhileStoppedShowsLoading) {
  GameObject* loading = platform::UiFactory::CreateText(
                            "Loading", GameObject::Find("Canvas")->transform(), {}, "Loading")
                            ->gameObject();
  loading->SetActive(false);
  // No launch has happened, so time is still stopped; the label has to show within the call
  // itself, with no frame in between.
  massive->LoadL();
  EXPECT_TRUE(loading->activeSelf());
}

}  // namespace
