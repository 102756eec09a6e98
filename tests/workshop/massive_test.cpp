// The workshop's own steps: what it does when created, at its first frame
// and every frame, and its stroke-list operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "common/run_end_doubles.h"
#include "driving/smooth_camera.h"
#include "platform/core/shared_state.h"
#include "platform/physics/physics2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"
#include "stroke/stroke_world.h"
#include "workshop/level_bounds.h"

namespace {

using game::Massive;
using game::StoredPreferences;
using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::Vector3;

// Leaves making the workshop to each test, unlike the launch fixture, because the moment matters
// here. What is set before MakeWorkshop() is seen by its creation, what is set between that and
// the first Step() is seen by its first frame, and later changes meet its frame by frame work.
class MassiveTest : public testing_support::StrokeWorld {
 protected:
  // A stroke as the pens leave one: tagged, with a renderer on the pen material.
  GameObject* AddStroke() {
    // All strokes start on the one shared pen material, which is what makes the recolouring tests
    // meaningful. Nothing is logged here, so tests that need log entries write them themselves.
    GameObject* go = GameObject::Create("Trail");
    go->tag = "trail";
    go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    massive->trail.emplace_back(go);
    return go;
  }
  // Goes through the renderer, not the fixture's material, so it shows the stroke's own colour
  // even after the two have parted.
  static Color32 Shown(GameObject* stroke) {
    return Color32(stroke->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color);
  }
  GameObject* Panel(const char* name) { return GameObject::Create(name); }
};

TEST_F(MassiveTest, CreationStopsTimeAndReadsTheStore) {
  // The store has to be filled before the workshop exists, and no step follows: what is checked is
  // the work of creation alone.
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
  // Alpha is included, since its fallback is lost along with green and blue. Values such as 236
  // have to end up between 0 and 1, while the red that was really stored stays 0.5.
  for (float ch : {bg.r, bg.g, bg.b, bg.a}) {
    EXPECT_GE(ch, 0.0f);
    EXPECT_LE(ch, 1.0f);
  }
  EXPECT_FLOAT_EQ(bg.r, 0.5f);
}

TEST_F(MassiveTest, TheFirstFrameSetsUpBuilding) {
  MakeWorkshop();
  // Moved after creation, so that defaultPos shows when it is read: taken at creation it would be
  // (0, 0, -10), not (3, 4, -10).
  camera->transform()->SetPosition({3.0f, 4.0f, -10.0f});
  massive->move_speed = 900;
  massive->col = Panel("col");
  massive->error = Panel("error");
  // This and the next few lines put in values that the first frame has to replace, so the checks
  // below cannot pass on defaults.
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
  // Code that sets the scale directly loses it at the workshop's next frame. To stop or start time
  // for longer, it has to change Massive::time.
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
  // The pen material takes the colour too, so a stroke added next on that material starts out in
  // it.
  EXPECT_EQ(Color32(material->color), Color32(255, 216, 0, 255));

  GameObject* second = AddStroke();
  massive->color = 2;
  Step();
  EXPECT_EQ(Shown(second), Color32(0, 19, 127, 255));
  // Both strokes were given the same material, yet they now differ, so the older renderer must
  // hold one of its own. If they went on sharing, choosing colour 2 would repaint the whole car.
  EXPECT_EQ(Shown(first), Color32(255, 216, 0, 255));
}

// One reason for the recolouring to hold back; the text is shown when the case fails.
struct NoRecolour {
  const char* why;
  int color;
  bool play;
  bool loaded;
};

// Lets the test framework print the reason instead of the bytes of the struct.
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
  // Changed after the stroke has taken colour 1, so a wrongly applied colour would show as a
  // difference from (48, 47, 65).
  massive->color = GetParam().color;
  massive->loaded = GetParam().loaded;
  Massive::play = GetParam().play;
  Step();
  EXPECT_EQ(Shown(stroke), Color32(48, 47, 65, 255)) << GetParam().why;
}

// The first two rows fail on the colour number alone. The other two use 5, which the test above
// shows to be a working colour, so only their flag can stop it.
INSTANTIATE_TEST_SUITE_P(Cases, MassiveNoRecolourTest,
                         ::testing::Values(NoRecolour{"no colour chosen", 0, false, false},
                                           NoRecolour{"past the table", 19, false, false},
                                           NoRecolour{"the car runs", 5, true, false},
                                           NoRecolour{"erasing or loading", 5, false, true}),
                         [](const ::testing::TestParamInfo<NoRecolour>& i) {
                           // The reasons contain spaces, which test names may not, so the index
                           // names the case, as in "Case0".
                           return "Case" + std::to_string(i.index);
                         });

TEST_F(MassiveTest, TheZoomFollowsTheSmoothedValueExceptDuringTheLookAnimation) {
  MakeWorkshop();
  Step();
  auto* cam = camera->GetComponent<platform::Camera>();
  // At rest at 8: the zoom step keeps to real time while building.
  Massive::smoothedValue = 8.0f;
  // With the target equal to the smoothed value and no speed, the easing has nothing to move, so
  // the camera can be compared with exactly 8.
  Massive::targetValue = 8.0f;
  Massive::speed = 0.0f;
  Step();
  EXPECT_EQ(cam->orthographicSize, 8.0f);
  // From here the camera has to stay at 8 although the smoothed value jumps to 12.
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
  Step();
  // The object goes at the end of the first step, so the second is the one that meets an entry
  // whose object is gone.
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
  b->transform()->SetParent(car->transform());        // car strokes are found too
  GameObject* leaving = GameObject::Create("Trail");  // a road of the last level, on its way out
  leaving->tag = "trail";
  platform::Destroy(leaving);
  // An entry from before the call, which has to be dropped: GetAll() rebuilds the list instead of
  // adding to it. No step has run since Destroy(), so the leaving stroke is still in the scene and
  // has to be passed over by its mark.
  massive->trail.emplace_back(GameObject::Create("Stale"));
  Massive::eventLogger = {"wheel"};

  massive->GetAll();
  ASSERT_EQ(massive->trail.size(), 2u);
  EXPECT_EQ(massive->trail[0].get(), a);
  EXPECT_EQ(massive->trail[1].get(), b);
  // The loaded car is the whole car: the log starts again with its strokes.
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line", "line"}));
}

TEST_F(MassiveTest, DeleteLastTrailDestroysTheNewestAtTheEndOfTheFrame) {
  MakeWorkshop();
  Step();
  massive->DeleteLastTrail();  // empty: nothing
  EXPECT_TRUE(massive->trail.empty());

  GameObject* older = AddStroke();
  GameObject* newer = AddStroke();
  // A Ref turns false once its object is gone, whereas the raw pointer would dangle after the
  // step.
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

  // With both pens hidden the list stays at two; after that, either pen on its own is enough to
  // allow a deletion.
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
  // Two objects carry the tag, and one call has to take the earlier and leave the later.
  platform::Ref<GameObject> a = first, b = second;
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
  // Something else shows the pen again, and the next frame hides it, so the rule holds throughout
  // erasing and not just at its start.
  massive->Switch->SetActive(true);
  Step();
  EXPECT_FALSE(massive->Switch->activeSelf());
}

TEST_F(MassiveTest, SharedValuesStartFreshWithTheProgram) {
  Massive::time = Massive::play = true;
  Massive::targetValue = Massive::speed = Massive::smoothedValue = 9.0f;
  Massive::eventLogger = {"line"};
  Massive::playCount = 4;
  // The values are static and outlive any one workshop, so this call is what clears them. The zoom
  // target goes back to 1, not 0; the first frame of a workshop then makes it 5.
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

// The fall check: a running level car that leaves its level (below its
// lowest point or past a side, by the margin), or that drops more than 50
// below the camera, ends the run, once; looking, building, endless or a
// level already won never do.
TEST_F(MassiveTest, ACarThatLeavesItsLevelEndsTheRunOnce) {
  // The defaults describe a running car in an unfinished level with no end expected, so each row
  // names only what differs.
  struct Case {
    const char* what;
    platform::Vector2 car;
    bool bounds = true;
    bool play = true;
    bool look = false;
    bool endless = false;
    bool finished = false;
    float cameraY = 0.0f;
    int ends = 0;
  };
  // The level reaches (-8, -4) to (32, 5) in the world, 10 to spare.
  const Case cases[] = {
      {.what = "on the level", .car = {0, 0}},
      {.what = "just above the floor's margin", .car = {0, -13.9f}},
      {.what = "below the floor", .car = {0, -14.5f}, .ends = 1},
      {.what = "off the left side", .car = {-18.5f, 0}, .ends = 1},
      {.what = "off the right side", .car = {42.5f, 0}, .ends = 1},
      {.what = "high above the level", .car = {0, 200}},
      {.what = "below, while looking over", .car = {0, -30}, .look = true},
      {.what = "below, in the endless run", .car = {0, -30}, .endless = true},
      {.what = "below, while building", .car = {0, -30}, .play = false},
      {.what = "below, after the finish", .car = {0, -30}, .finished = true},
      {.what = "in the level, 51 under the camera", .car = {0, -13}, .cameraY = 38, .ends = 1},
      {.what = "no level, 49 under the camera", .car = {0, -49}, .bounds = false},
      {.what = "no level, 51 under the camera", .car = {0, -51}, .bounds = false, .ends = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeWorkshop();
    auto* over = GameObject::Create("GameOver")->AddComponent<testing_support::CountingGameOver>();
    if (c.bounds) {
      GameObject* level = GameObject::Create("Level");
      level->transform()->SetPosition({2.0f, 1.0f, 0.0f});
      auto* bounds = level->AddComponent<game::LevelBounds>();
      // These corners are relative to the level at (2, 1), which gives (-8, -4) and (32, 5) in the
      // world. With the margin of 10 the car may go down to -14 and sideways from -18 to 42, so
      // -13.9 stays in and -14.5 is out.
      bounds->Include({-10.0f, -5.0f});
      bounds->Include({30.0f, 4.0f});
      bounds->finished = c.finished;
    }
    // The first frame clears play, so the flags of the case are set after it.
    Step();
    massive->isLook = c.look;
    massive->endless = c.endless;
    // With the camera at 38 and the car at -13 the gap is 51, while -13 is still above the floor's
    // limit of -14: that row ends by the camera rule alone.
    camera->transform()->SetPosition({0.0f, c.cameraY, -10.0f});
    car->transform()->SetPosition({c.car.x, c.car.y, 0.0f});
    Massive::play = c.play;
    // Three frames outside would count three ends if the check did not remember that it had fired.
    Steps(3);
    EXPECT_EQ(over->ends, c.ends) << "once, however long it stays out";
    // Each case builds its own camera, car and counter. The old ones have to go, with the step
    // below to carry it out, or the next case would run with two of each.
    for (GameObject* go : {over->gameObject(), camera, car}) platform::Destroy(go);
    if (GameObject* level = GameObject::Find("Level")) platform::Destroy(level);
    Step();
  }
}

// A car really falling: the follow camera trails it by far less than 50, so
// only the level's floor can end the run, and it does within seconds.
TEST_F(MassiveTest, ACarFallingOffItsLevelEndsTheRunWithinSecondsWhateverTheCamera) {
  MakeWorkshop();
  auto* over = GameObject::Create("GameOver")->AddComponent<testing_support::CountingGameOver>();
  auto* follow = camera->AddComponent<game::SmoothCamera>();
  follow->sens = 10;
  auto* bounds = GameObject::Create("Level")->AddComponent<game::LevelBounds>();
  bounds->Include({-10.0f, -2.0f});
  bounds->Include({10.0f, 2.0f});
  Step();
  game::SmoothCamera::target = car;
  // The first frame switched physics off and cleared play, so these are set after it; without them
  // the car would not fall or not be checked.
  platform::Physics2D::SetAutoSimulation(true);
  Massive::time = true;
  Massive::play = true;
  float furthest = 0.0f;
  int frames = 0;
  // At 60 frames a second, 240 frames are the four seconds allowed; the loop stops early once the
  // run has ended.
  for (; frames < 240 && over->ends == 0; ++frames) {
    Step();
    furthest =
        std::max(furthest, camera->transform()->position().y - car->transform()->position().y);
  }
  EXPECT_EQ(over->ends, 1) << "ended within four seconds";
  // The floor is at -2 and the margin is 10, which puts the limit at -12.
  EXPECT_LT(car->transform()->position().y, -12.0f) << "past the floor and its margin";
  EXPECT_LT(furthest, 50.0f) << "the camera alone would never have ended it";
  EXPECT_GT(frames, 60) << "not before the car got there";
}

TEST_F(MassiveTest, AnEndlessLaunchSetsTheStallDetectorWatchingAfterASecondAndAHalf) {
  MakeWorkshop();
  auto* idle = GameObject::Create("idle")->AddComponent<testing_support::CountingIdle>();
  Step();
  // The scale serves the coming frame; the flag is needed as well, because the workshop sets the
  // scale from it in each frame.
  platform::Time::SetTimeScale(1.0f);
  Massive::time = true;
  massive->StartRoutine(massive->StartCheckIdle());
  // 80 frames are 1.33 s and 95 are 1.58 s, so the two checks stand on either side of the 1.5 s
  // wait.
  Steps(80);  // 1.33 s
  EXPECT_EQ(idle->checks, 0);
  Steps(15);  // 1.58 s
  EXPECT_EQ(idle->checks, 1);
}

}  // namespace
