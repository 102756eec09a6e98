// The workshop's own steps: what it does when created, at its first frame
// and every frame, and its stroke-list operations.
#include <gtest/gtest.h>

#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "common/run_end_doubles.h"
#include "platform/core/shared_state.h"
#include "platform/physics/physics2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"
#include "stroke/stroke_world.h"

namespace {

using game::Massive;
using game::StoredPreferences;
using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::Vector3;

// Leaves MakeWorkshop to the tests, because creation reads the store and resets shared values, and
// some tests must put values there first. The usual order is MakeWorkshop, a Step for the first
// frame, the change under test, then another Step to see its effect.
class MassiveTest : public testing_support::StrokeWorld {
 protected:
  // A stroke as the pens leave one: tagged, with a renderer on the pen material.
  GameObject* AddStroke() {
    // Needs MakeWorkshop first, which creates the material and the workshop. The stroke is neither
    // logged nor hung under the car, and it starts on the material that the pens share.
    GameObject* go = GameObject::Create("Trail");
    go->tag = "trail";
    go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    massive->trail.emplace_back(go);
    return go;
  }
  // Reads the material the stroke uses now, which need not be the pen material any more, as bytes
  // that compare exactly.
  static Color32 Shown(GameObject* stroke) {
    return Color32(stroke->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color);
  }
  GameObject* Panel(const char* name) { return GameObject::Create(name); }
};

TEST_F(MassiveTest, CreationStopsTimeAndReadsTheStore) {
  StoredPreferences::SetInt(StoredPreferences::kPlayCount, 7);
  StoredPreferences::SetBackgroundColour(0.25f, 0.5f, 0.75f, 1.0f);
  Massive::time = true;
  MakeWorkshop();

  EXPECT_FALSE(Massive::time);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  EXPECT_EQ(Massive::playCount, 7);
  EXPECT_EQ(camera->GetComponent<platform::Camera>()->backgroundColor,
            Color(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(MassiveTest, CreationLeavesTheBackgroundAloneUntilAColourWasStored) {
  // Only "r" tells whether a colour was saved; the others alone mean nothing.
  StoredPreferences::SetFloat(StoredPreferences::kG, 0.1f);
  MakeWorkshop();
  // The camera keeps its own default.
  EXPECT_EQ(camera->GetComponent<platform::Camera>()->backgroundColor,
            Color(0.2f, 0.3f, 0.45f, 1.0f));
  EXPECT_EQ(Massive::playCount, 0);
}

TEST_F(MassiveTest, ADamagedStoredColourStillGivesARealColour) {
  // "r" present, the rest lost: their fallbacks (236, 236, 0) are not colours.
  StoredPreferences::SetFloat(StoredPreferences::kR, 0.5f);
  MakeWorkshop();
  const Color bg = camera->GetComponent<platform::Camera>()->backgroundColor;
  // A fallback of 236 taken as it stands would fail the upper bound, so each channel has to be
  // brought into 0 to 1, while the stored 0.5 must come through unchanged.
  for (float ch : {bg.r, bg.g, bg.b, bg.a}) {
    EXPECT_GE(ch, 0.0f);
    EXPECT_LE(ch, 1.0f);
  }
  EXPECT_FLOAT_EQ(bg.r, 0.5f);
}

TEST_F(MassiveTest, TheFirstFrameSetsUpBuilding) {
  MakeWorkshop();
  // Moved after creation and before the first frame: defaultPos must hold this place, so it is
  // taken at that frame.
  camera->transform()->SetPosition({3.0f, 4.0f, -10.0f});
  massive->move_speed = 900;
  massive->col = Panel("col");
  massive->error = Panel("error");
  // From here to the Step, values that building must not start with, so that the resets checked
  // below are the first frame's work.
  massive->c = 3;
  Massive::play = true;
  Massive::eventLogger = {"line", "wheel"};
  platform::Physics2D::SetAutoSimulation(true);
  Step();

  EXPECT_FALSE(platform::Physics2D::autoSimulation());
  EXPECT_TRUE(Massive::eventLogger.empty());
  EXPECT_EQ(massive->defaultPos, Vector3(3.0f, 4.0f, -10.0f));
  EXPECT_EQ(massive->c, 0);
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(Massive::targetValue, 5.0f);
  EXPECT_EQ(Massive::smoothedValue, 5.0f);
  EXPECT_EQ(massive->color, 1);
  EXPECT_EQ(Color32(material->color), Color32(48, 47, 65, 255));
  EXPECT_FALSE(massive->col->activeSelf());
  EXPECT_FALSE(massive->error->activeSelf());
  EXPECT_EQ(massive->motr.motorSpeed, 900.0f);
  EXPECT_EQ(massive->motr.maxMotorTorque, 150.0f);
  EXPECT_EQ(camera->GetComponent<platform::Camera>()->orthographicSize, 5.0f);  // zoom 5
}

TEST_F(MassiveTest, EveryFrameTheTimeScaleFollowsTheSharedFlag) {
  MakeWorkshop();
  Step();
  // A change from elsewhere lasts until the workshop's next frame, which writes 0.0001 or 1 by
  // Massive::time.
  platform::Time::SetTimeScale(0.5f);  // as the pen's stop or a menu would
  Step();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  Massive::time = true;
  Step();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(MassiveTest, TheNewestStrokeShowsTheChosenColourAndKeepsItWhenSuperseded) {
  MakeWorkshop();
  Step();
  GameObject* first = AddStroke();
  massive->color = 5;
  Step();
  EXPECT_EQ(Shown(first), Color32(255, 216, 0, 255));
  EXPECT_EQ(Color32(material->color), Color32(255, 216, 0, 255));

  // Starts on the pen material, as the first did. A material holds one colour, so yellow on the
  // first and blue on the second show that the two no longer share one.
  GameObject* second = AddStroke();
  massive->color = 2;
  Step();
  EXPECT_EQ(Shown(second), Color32(0, 19, 127, 255));
  EXPECT_EQ(Shown(first), Color32(255, 216, 0, 255));
}

struct NoRecolour {
  const char* why;
  int color;
  bool play;
  bool loaded;
};

// gtest finds this overload through the argument's namespace and prints the reason instead of the
// struct's bytes.
void PrintTo(const NoRecolour& c, std::ostream* os) {
  *os << c.why;
}

class MassiveNoRecolourTest : public MassiveTest,
                              public ::testing::WithParamInterface<NoRecolour> {};

TEST_P(MassiveNoRecolourTest, TheNewestStrokeKeepsItsColour) {
  MakeWorkshop();
  Step();
  GameObject* stroke = AddStroke();
  Step();  // colour 1
  massive->color = GetParam().color;
  massive->loaded = GetParam().loaded;
  Massive::play = GetParam().play;
  Step();
  EXPECT_EQ(Shown(stroke), Color32(48, 47, 65, 255)) << GetParam().why;
}

// Each case has one obstacle. Colour 5 is a valid choice, so in the last two it is play or loaded
// that holds it back; 0 and 19 are refused for the number itself.
INSTANTIATE_TEST_SUITE_P(Cases, MassiveNoRecolourTest,
                         ::testing::Values(NoRecolour{"no colour chosen", 0, false, false},
                                           NoRecolour{"past the table", 19, false, false},
                                           NoRecolour{"the car runs", 5, true, false},
                                           NoRecolour{"erasing or loading", 5, false, true}),
                         [](const ::testing::TestParamInfo<NoRecolour>& i) {
                           // Uses the index because the reasons contain spaces, which gtest does
                           // not allow in names.
                           return "Case" + std::to_string(i.index);
                         });

TEST_F(MassiveTest, TheZoomFollowsTheSmoothedValueExceptDuringTheLookAnimation) {
  MakeWorkshop();
  Step();
  auto* cam = camera->GetComponent<platform::Camera>();
  // At rest at 8: the zoom step keeps to real time while building.
  Massive::smoothedValue = 8.0f;
  // With the smoothed and target values equal and the speed 0, the smoothing has nothing left to
  // move and the camera gets exactly 8.
  Massive::targetValue = 8.0f;
  Massive::speed = 0.0f;
  Step();
  EXPECT_EQ(cam->orthographicSize, 8.0f);
  massive->isAnimation = true;
  Massive::smoothedValue = 12.0f;
  Step();
  EXPECT_EQ(cam->orthographicSize, 8.0f);
}

TEST_F(MassiveTest, AStrokeDestroyedElsewhereIsSkippedByTheRecolouring) {
  MakeWorkshop();
  Step();
  GameObject* stroke = AddStroke();
  platform::Destroy(stroke);
  // The object is destroyed at the end of this frame; the second Step is the first to meet the
  // entry with its reference empty.
  Step();
  Step();
  EXPECT_EQ(massive->trail.size(), 1u);  // stays listed until a list operation
  EXPECT_FALSE(massive->trail[0]);
}

TEST_F(MassiveTest, GetAllListsEveryStrokeInSceneOrderAndLogsEach) {
  MakeWorkshop();
  Step();
  GameObject* a = GameObject::Create("Trail");
  a->tag = "trail";
  GameObject::Create("Other")->tag = "delete";
  GameObject* b = GameObject::Create("Trail");
  b->tag = "trail";
  b->transform()->SetParent(car->transform());  // car strokes are found too
  // Has no "trail" tag and is gone from the list afterwards, so GetAll rebuilds the list. The log
  // is added to instead: "wheel" stays in front of the two new lines.
  massive->trail.emplace_back(GameObject::Create("Stale"));
  Massive::eventLogger = {"wheel"};

  massive->GetAll();
  ASSERT_EQ(massive->trail.size(), 2u);
  EXPECT_EQ(massive->trail[0].get(), a);
  EXPECT_EQ(massive->trail[1].get(), b);
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"wheel", "line", "line"}));
}

TEST_F(MassiveTest, DeleteLastTrailDestroysTheNewestAtTheEndOfTheFrame) {
  MakeWorkshop();
  Step();
  massive->DeleteLastTrail();  // empty: nothing
  EXPECT_TRUE(massive->trail.empty());

  GameObject* older = AddStroke();
  GameObject* newer = AddStroke();
  platform::Ref<GameObject> newerRef = newer;
  massive->DeleteLastTrail();
  EXPECT_EQ(massive->trail.size(), 1u);  // the entry at once
  EXPECT_TRUE(newerRef);                 // the object at the end of the frame
  Step();
  EXPECT_FALSE(newerRef);
  EXPECT_EQ(massive->trail[0].get(), older);

  // An entry whose object is already gone is just removed.
  platform::Destroy(older);
  Step();
  massive->DeleteLastTrail();
  EXPECT_TRUE(massive->trail.empty());
}

TEST_F(MassiveTest, DelOnlyDeletesWhileAPenIsActive) {
  MakeWorkshop();
  massive->Switch = Panel("Switch");
  massive->Switch_Edge = Panel("Switch_Edge");
  Step();
  AddStroke();
  AddStroke();

  // Takes the pens through both off, road only and car only, which leaves 2, 1 and 0 strokes:
  // either pen is enough for Del.
  massive->Switch->SetActive(false);
  massive->Switch_Edge->SetActive(false);
  massive->Del();
  EXPECT_EQ(massive->trail.size(), 2u);

  massive->Switch_Edge->SetActive(true);
  massive->Del();
  EXPECT_EQ(massive->trail.size(), 1u);

  massive->Switch_Edge->SetActive(false);
  massive->Switch->SetActive(true);
  massive->Del();
  EXPECT_TRUE(massive->trail.empty());
  massive->Del();  // empty: nothing
}

TEST_F(MassiveTest, DestroyRemovesTheFirstObjectTaggedDelete) {
  MakeWorkshop();
  Step();
  massive->Destroy();  // none: nothing happens
  GameObject* first = GameObject::Create("Hint");
  first->tag = "delete";
  GameObject* second = GameObject::Create("Hint");
  second->tag = "delete";
  platform::Ref<GameObject> a = first, b = second;
  // One call takes one object, here the one created first; the other stays for a later call.
  massive->Destroy();
  Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

TEST_F(MassiveTest, ErasingHidesTheCarPenEveryFrame) {
  MakeWorkshop();
  massive->Switch = Panel("Switch");
  Step();
  massive->erasing = true;
  Step();
  EXPECT_FALSE(massive->Switch->activeSelf());
  // Showing it by hand does not outlast a frame while erasing is set: the flag is applied again at
  // the next one, not just when it changes.
  massive->Switch->SetActive(true);
  Step();
  EXPECT_FALSE(massive->Switch->activeSelf());
}

TEST_F(MassiveTest, SharedValuesStartFreshWithTheProgram) {
  // No workshop is made here, so the resets below are ProgramStart's. The zoom target goes back to
  // 1, not 0; a workshop's first frame makes it 5.
  Massive::time = Massive::play = true;
  Massive::targetValue = Massive::speed = Massive::smoothedValue = 9.0f;
  Massive::eventLogger = {"line"};
  Massive::playCount = 4;
  platform::SharedState::ProgramStart();
  EXPECT_FALSE(Massive::time);
  EXPECT_FALSE(Massive::play);
  EXPECT_EQ(Massive::targetValue, 1.0f);
  EXPECT_EQ(Massive::speed, 0.0f);
  EXPECT_EQ(Massive::smoothedValue, 0.0f);
  EXPECT_TRUE(Massive::eventLogger.empty());
  EXPECT_EQ(Massive::playCount, 0);
}

}  // namespace

namespace {

// The fall check: a running level car that drops more than 50 below the
// camera ends the run, once; looking, building or endless never do.
TEST_F(MassiveTest, ACarFallingFarBelowTheViewEndsALevelRunOnce) {
  MakeWorkshop();
  massive->endless = false;
  auto* over = GameObject::Create("GameOver")->AddComponent<testing_support::CountingGameOver>();
  // The first frame clears play, so it has to pass before play is set.
  Step();
  // The camera stands at height 0, so -49 is within the limit of 50 and -51 is beyond it.
  car->transform()->SetPosition({0.0f, -49.0f, 0.0f});
  Massive::play = true;
  Step();
  EXPECT_EQ(over->ends, 0) << "49 below is not fallen";
  car->transform()->SetPosition({0.0f, -51.0f, 0.0f});
  massive->isLook = true;
  Step();
  EXPECT_EQ(over->ends, 0) << "not while looking over the level";
  massive->isLook = false;
  Steps(3);
  EXPECT_EQ(over->ends, 1) << "once, however long it keeps falling";
  // With the mark taken off by hand, the unchanged count is owed to endless and not to a run that
  // has already ended.
  over->isGameOver = false;
  massive->endless = true;
  Step();
  EXPECT_EQ(over->ends, 1) << "endless runs end by their own detector";
}

TEST_F(MassiveTest, AnEndlessLaunchSetsTheStallDetectorWatchingAfterASecondAndAHalf) {
  MakeWorkshop();
  auto* idle = GameObject::Create("idle")->AddComponent<testing_support::CountingIdle>();
  Step();
  platform::Time::SetTimeScale(1.0f);
  // Needed beside the scale: with this flag false, the next frame would put the scale back to
  // 0.0001.
  Massive::time = true;
  massive->StartRoutine(massive->StartCheckIdle());
  // At 60 frames a second the wait of 1.5 s is 90 frames, which lies between 80 and 80 + 15 = 95.
  Steps(80);  // 1.33 s
  EXPECT_EQ(idle->checks, 0);
  Steps(15);  // 1.58 s
  EXPECT_EQ(idle->checks, 1);
}

}  // namespace
