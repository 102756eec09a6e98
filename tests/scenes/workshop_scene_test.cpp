// Scene 5 loaded headless and drawn on with the scripted pointer, as a
// player's mouse would: a car stroke, then a road.
#include "scenes/workshop_scene.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/workshop_scene_world.h"
#include "common/world.h"
#include "endless/endless_end_game_detector.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/screen_fader.h"
#include "stroke/draw.h"
#include "stroke/example_class.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using platform::GameObject;
using platform::ScriptedInput;
using platform::Transform;
using platform::Vector2;

// Loads the scene through the base fixture, then works it as a player would: strokes, wheel drops
// and clicks go in through the scripted pointer, and the tests read the result from Massive, the
// tagged stroke objects and the physics queries. A stroke or a click is a whole gesture, while
// Down and Up are its two halves, for tests that must run frames with a button held.
class WorkshopSceneTest : public testing_support::WorkshopSceneWorld {
 protected:
  // The base SetUp has to come first, since the camera and the Massive on it are looked up in the
  // loaded scene. The pointer belongs to that scene and is of no use after a reload.
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    massive = platform::Camera::main()->gameObject()->GetComponent<Massive>();
  }

  // Searches by tag on every call, so strokes drawn or undone since the last call are accounted
  // for. Tests index the result in drawing order.
  std::vector<GameObject*> Strokes() const { return GameObject::FindGameObjectsWithTag("trail"); }
  // Leaves the pointer pressed after one frame, so whatever Steps follow count as holding the
  // button. It needs an Up before the next gesture.
  void Down(const std::string& path) {
    ScriptedInput::PointerDown(At(path));
    Step();
  }
  // The release happens wherever the pointer already is, so the path plays no part in it.
  void Up(const std::string& /*path*/) {
    ScriptedInput::PointerUp();
    Step();
  }
  // The car's lean in degrees, either way.
  static float Tilt(const platform::Transform& t) {
    // A lean of 10 degrees to the right can be reported as 350; taking off a full turn makes it
    // -10, which passes a fabs limit of 30 where 350 would fail. The loop only lowers the angle,
    // so the sign is kept and callers take the absolute value.
    float z = t.eulerAngles().z;
    while (z > 180.0f) z -= 360.0f;
    return z;
  }

  Massive* massive = nullptr;
};

TEST_F(WorkshopSceneTest, TheSceneHasEverythingTheWorkshopNames) {
  // Fatal, because every later check reads through this pointer.
  ASSERT_NE(massive, nullptr);
  EXPECT_EQ(platform::Camera::main()->gameObject()->name, "Main Camera");
  ASSERT_TRUE(massive->Car);
  EXPECT_EQ(massive->Car->gameObject()->name, "Car");
  EXPECT_EQ(massive->Car->gameObject()->tag, "Car");
  EXPECT_NE(massive->Car->gameObject()->GetComponent<platform::Rigidbody2D>(), nullptr);
  EXPECT_TRUE(massive->endless);
  ASSERT_NE(massive->m, nullptr);

  // Iterates over the addresses of the members, so the scene's own references are tested and not
  // copies of them.
  for (auto* ref :
       {&massive->pl, &massive->ps, &massive->error, &massive->cancel, &massive->col, &massive->clr,
        &massive->Switch, &massive->Switch_Edge, &massive->RepeatButton, &massive->TwoCanvas})
    EXPECT_TRUE(*ref);
  // The launch error test reads its message from this child by the same name.
  EXPECT_TRUE(massive->error->transform()->Find("Text"));
  EXPECT_NE(massive->error->GetComponent<platform::Animation>()->GetClip("on"), nullptr);
  EXPECT_NE(massive->col->GetComponent<platform::Animation>()->GetClip("show"), nullptr);
  EXPECT_GE(massive->RepeatButton->transform()->childCount(), 1);

  // Building: the car pen on, the road pen off, the panels closed.
  EXPECT_TRUE(massive->Switch->activeSelf());
  EXPECT_FALSE(massive->Switch_Edge->activeSelf());
  EXPECT_FALSE(massive->col->activeSelf());
  EXPECT_FALSE(massive->error->activeSelf());
  EXPECT_FALSE(massive->ps->activeSelf());
  EXPECT_FALSE(massive->cancel->activeSelf());
  // While building, physics does not step by itself and game time nearly stands still: a real
  // second moves it by 0.0001 s. Collider queries still answer, which the stroke tests rely on.
  EXPECT_FALSE(platform::Physics2D::autoSimulation());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
}

TEST_F(WorkshopSceneTest, ACarStrokeAndARoadBecomeStrokesWithColliders) {
  StrokeThrough({{-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}});

  // Swaps the pens by toggling the two switch objects directly, one off before the other goes on.
  // The frame after it lets the scene run with the new pen before the next press.
  massive->Switch->SetActive(false);
  massive->Switch_Edge->SetActive(true);
  Step();
  StrokeThrough({{-6, -1.7f}, {-5, -1.7f}, {-4, -1.7f}, {-3, -1.7f}, {-2, -1.7f}});

  const auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  GameObject* carStroke = strokes[0];
  GameObject* road = strokes[1];
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line", "line"}));
  ASSERT_EQ(massive->trail.size(), 2u);
  EXPECT_EQ(massive->trail[0].get(), carStroke);
  EXPECT_EQ(massive->trail[1].get(), road);
  EXPECT_TRUE(GameObject::Find("CarPen") == nullptr && GameObject::Find("RoadPen") == nullptr)
      << "the pens go with the release";

  // The car stroke: part of the car's body, on the car-stroke layer.
  EXPECT_EQ(carStroke->path(), "Car/Trail");
  EXPECT_EQ(carStroke->layer, platform::Layers::CarStrokes);
  // The width drop-down's first choice (thin) puts car strokes at depth 5.
  EXPECT_EQ(carStroke->transform()->position().z, 5.0f);
  // Six points were drawn: the mesh has two vertices for each, 12 in all, and the collider outline
  // has two fewer, 10. The road below follows the same count, with five points giving 2 * 5 - 2 =
  // 8.
  EXPECT_EQ(carStroke->GetComponent<platform::MeshFilter>()->mesh()->vertexCount(), 12);
  EXPECT_EQ(carStroke->GetComponent<platform::PolygonCollider2D>()->GetPath(0).size(), 10u);
  // The mask admits the car-stroke layer alone, so neither the ground nor another collider at this
  // point can answer in the stroke's place.
  platform::Collider2D* hit =
      platform::Physics2D::OverlapPoint({0.0f, -1.0f}, 1 << platform::Layers::CarStrokes);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), carStroke);
  // The stroke's collider must hang on the car's own body, or the drawing would not move and
  // collide as one with the car.
  EXPECT_EQ(hit->attachedRigidbody(),
            massive->Car->gameObject()->GetComponent<platform::Rigidbody2D>());

  // The road: where it was drawn, solid from above.
  EXPECT_EQ(road->path(), "Trail");
  EXPECT_EQ(road->layer, platform::Layers::Default);
  EXPECT_EQ(road->GetComponent<platform::EdgeCollider2D>()->pointCount(), 8);
  // Cast at x = -4, clear of the car stroke, which starts at x = -3. The line was drawn at y =
  // -1.7 and the hit is at -1.64, so the surface lies 0.06 above the pointer's path.
  const auto down = platform::Physics2D::Raycast({-4.0f, 0.0f}, Vector2::down(), 5.0f);
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider->gameObject(), road);
  EXPECT_NEAR(down.point.y, -1.64f, 1e-3f);

  // Both show the first colour.
  for (GameObject* s : strokes)
    EXPECT_EQ(platform::Color32(s->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color),
              platform::Color32(48, 47, 65, 255));
}

TEST_F(WorkshopSceneTest, TheCarPenFollowsThePointerExactlyEvenOverTheGround) {
  // The simple pen tests nothing in its way: a stroke across the ground is drawn.
  StrokeThrough({{-1, -2}, {-1, -2.5f}, {-1, -3}, {0, -3}});
  const auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]->path(), "Car/Trail");
  // The probe is halfway between the last two pointer positions, (-1, -3) and (0, -3), so it shows
  // that the collider spans the gap between samples and not just the samples.
  EXPECT_NE(platform::Physics2D::OverlapPoint({-0.5f, -3.0f}, 1 << platform::Layers::CarStrokes),
            nullptr);
}

TEST_F(WorkshopSceneTest, DraggingAWheelLeavesNoStrokeAlongItsWay) {
  DropWheelAt({1.5f, 0.0f});
  ASSERT_EQ(massive->wheels.size(), 1u);
  // The press on the strip is the interface's: no stroke, none along the drag.
  EXPECT_TRUE(Strokes().empty());
  // EXPECT carries on after a failure, so this loop has work only when the check above has failed;
  // it then names any stroke that reaches the drop point.
  for (GameObject* s : Strokes())
    EXPECT_EQ(platform::Physics2D::OverlapPoint({1.5f, 0.0f}, 1 << platform::Layers::CarStrokes),
              nullptr)
        << s->path();
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"wheel"}));
  EXPECT_TRUE(game::ExampleClass::instance->enabled()) << "the pen is back after the drop";
}

TEST_F(WorkshopSceneTest, ACarDrawnAndLaunchedDrivesOnGasAndComesBackOnTheBrake) {
  // The body: a long floor and a roof over it.
  std::vector<Vector2> floor, roof;
  // 21 points a quarter unit apart, from x = -2.5 to 2.5.
  for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
  for (int i = 0; i <= 12; ++i) {
    // t runs from -1 to 1 over the 13 points, so the roof is a parabola: y = -0.7 at both ends,
    // just above the floor, and -0.7 + 0.9 = 0.2 in the middle, where t is 0.
    const float t = (static_cast<float>(i) - 6.0f) / 6.0f;
    roof.push_back({-1.5f + 0.25f * static_cast<float>(i), -0.7f + 0.9f * (1.0f - t * t)});
  }
  StrokeThrough(floor);
  StrokeThrough(roof);
  // The wheels sit half a unit below the floor line and equally far from the middle, so the car
  // stands level.
  DropWheelAt({-1.8f, -1.3f});
  DropWheelAt({1.8f, -1.3f});
  ASSERT_EQ(massive->wheels.size(), 2u);

  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(Massive::play);
  EXPECT_FALSE(massive->error->activeSelf());
  Steps(30);

  Transform* root = massive->Car.get();
  Transform* view = platform::Camera::main()->transform();
  // Read after the half second of settling, so the drop onto the wheels does not count as driving.
  const float x0 = root->position().x, camera0 = view->position().x;
  Down("Canvas/ps/Gas");
  // Short of the pad's end, where a road would have to be drawn.
  Steps(60);
  EXPECT_GT(root->position().x, x0 + 3.0f) << "a second of gas drives it right";
  EXPECT_LT(std::fabs(Tilt(*root)), 30.0f) << "upright on flat ground";
  EXPECT_GT(view->position().x, camera0 + 2.0f) << "the camera follows";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("trail").size() >= 2u);
  Up("Canvas/ps/Gas");

  auto* body = root->gameObject()->GetComponent<platform::Rigidbody2D>();
  const float far = root->position().x;
  Down("Canvas/ps/Brake");
  int frames = 0;
  // The cap of 600 frames, ten seconds, ends the loop if the brake has no effect; the check after
  // it then fails instead of the test hanging.
  while (body->velocity().x >= 0.0f && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_LT(body->velocity().x, 0.0f) << "the brake runs through zero and backs the car";
  Steps(120);
  EXPECT_LT(root->position().x, far + 20.0f);
  // After two more seconds the car must be moving back at a fair speed, which a brief bounce past
  // zero would not achieve.
  EXPECT_LT(body->velocity().x, -1.0f);
  EXPECT_LT(std::fabs(Tilt(*root)), 30.0f);
  Up("Canvas/ps/Brake");
}

TEST_F(WorkshopSceneTest, PauseFreezesARunningCarAndResumeLetsItGo) {
  StrokeThrough({{-2, -0.8f}, {-1, -0.8f}, {0, -0.8f}, {1, -0.8f}, {2, -0.8f}});
  DropWheelAt({-1.5f, -1.3f});
  DropWheelAt({1.5f, -1.3f});
  Click("Canvas/TwoCanvas/pl/Launch");
  Steps(10);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

  Click("Canvas/Pause");
  EXPECT_TRUE(GameObject::Find("Canvas/PauseMenu") != nullptr);
  EXPECT_LT(platform::Time::timeScale(), 0.001f);
  Click("Canvas/PauseMenu/Resume");
  EXPECT_EQ(GameObject::Find("Canvas/PauseMenu"), nullptr);
  // Resume has to bring back the driving speed of 1, not the near-zero scale used while building.
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(WorkshopSceneTest, HoldingZoomOutWidensTheViewAndZoomInNarrowsItAgain) {
  // The view glides in game time, so let it run as while driving.
  Massive::time = true;
  auto* cam = platform::Camera::main();
  const float start = cam->orthographicSize;
  Down("Canvas/TwoCanvas/RepeatButton/ZoomOut");
  Steps(60);
  Up("Canvas/TwoCanvas/RepeatButton/ZoomOut");
  const float wide = cam->orthographicSize;
  EXPECT_GT(wide, start + 1.0f);
  EXPECT_GT(Massive::targetValue, 5.0f);
  Down("Canvas/TwoCanvas/RepeatButton/ZoomIn");
  // Zooming in is held twice as long as zooming out was, and 60 frames follow without a press so
  // that the glide can settle before the size is read.
  Steps(120);
  Up("Canvas/TwoCanvas/RepeatButton/ZoomIn");
  Steps(60);
  EXPECT_LT(cam->orthographicSize, wide);
  EXPECT_GE(cam->orthographicSize, 5.0f) << "never closer than 5";
}

TEST_F(WorkshopSceneTest, LaunchingWithoutWheelsShowsTheErrorAndClosingItGoesBackToBuilding) {
  StrokeThrough({{-2, 0}, {-1, 0}, {0, 0}});
  Click("Canvas/TwoCanvas/pl/Launch");
  Steps(20);  // the window opens in real time
  EXPECT_TRUE(massive->error->activeSelf());
  EXPECT_EQ(
      massive->error->transform()->Find("Text")->gameObject()->GetComponent<platform::Text>()->text,
      "Use at least one wheel!");
  // A refused launch must leave the game in building mode, with nothing to undo when the window
  // closes.
  EXPECT_FALSE(Massive::play);
  Click("Canvas/error/Close");
  EXPECT_FALSE(massive->error->activeSelf());
}

TEST_F(WorkshopSceneTest, UndoTakesBackTheLastStroke) {
  StrokeThrough({{-2, 0}, {-1, 0}, {0, 0}});
  StrokeThrough({{-2, 1}, {-1, 1}, {0, 1}});
  Click("Canvas/TwoCanvas/clr/Undo");
  Step();
  // The stroke has to leave all three records: the tagged objects, the trail list and the event
  // log. The log loses its entry; undo adds none of its own.
  ASSERT_EQ(Strokes().size(), 1u);
  EXPECT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"line"}));
}

TEST_F(WorkshopSceneTest, RestartFadesAndReloadsTheSceneAboutAFractionOfASecondLater) {
  StrokeThrough({{-2, 0}, {-1, 0}, {0, 0}});
  // The reference turns false once its object is destroyed, which is how the reload is noticed; a
  // plain pointer would go on looking valid.
  platform::Ref<Massive> before(massive);
  // While building, game time is all but stopped: the wait is real time all the same.
  Click("Canvas/Restart");
  Steps(30);  // half a second
  EXPECT_TRUE(before) << "still fading";
  Steps(18);  // 0.8 s in
  EXPECT_FALSE(before) << "reloaded";
  Step();
  // Looked up again because the fixture's own pointer still refers to the Massive that went with
  // the old scene.
  Massive* fresh = platform::Camera::main()->gameObject()->GetComponent<Massive>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->trail.empty());
  EXPECT_TRUE(Strokes().empty());
}

// The same script run twice through the real program gives the same strokes.
TEST(WorkshopSceneRun, AScriptedDrawingRunsTheSameEveryTime) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("kraylo-scene5-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the script is fully written
  // before the program reads it. One press, three moves and one release make a single stroke.
  std::ofstream(dir / "draw.txt")
      << "frames 2\nwpress -3 -1\nframes 1\nwmove -2 -1\nframes 1\n"
         "wmove -1 -0.5\nframes 1\nwmove 0 0\nframes 1\nrelease\nframes 2\n";
  // Each tag gets its own data directory and dump, so the second run cannot start from what the
  // first one saved. A missing or unreadable dump parses as discarded, without an exception, and
  // comes back as null, which the array check after the runs catches.
  auto run = [&](const std::string& tag) {
    const std::string cmd = std::string(KRAYLO_BINARY) + " --headless --scene 5 --script " +
                            (dir / "draw.txt").string() + " --data-dir " + (dir / tag).string() +
                            " --dump " + (dir / (tag + ".json")).string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream f(dir / (tag + ".json"));
    std::stringstream ss;
    ss << f.rdbuf();
    auto d = nlohmann::json::parse(ss.str(), nullptr, false);
    return d.is_discarded() ? nlohmann::json() : d["objects"];
  };
  const auto first = run("a");
  const auto second = run("b");
  ASSERT_TRUE(first.is_array());
  int strokes = 0;
  for (const auto& o : first)
    if (o["name"] == "Trail") {
      ++strokes;
      EXPECT_EQ(o["path"], "Car/Trail");
      EXPECT_EQ(o["layer"], 12);
      EXPECT_EQ(o["tag"], "trail");
    }
  EXPECT_EQ(strokes, 1);
  // The log sits on just some of the dumped objects; without this flag, a dump with no log at all
  // would pass the loop unchecked.
  bool logged = false;
  for (const auto& o : first)
    if (o.contains("workshop")) {
      logged = true;
      EXPECT_EQ(o["workshop"]["eventLogger"], nlohmann::json::array({"line"}));
    }
  EXPECT_TRUE(logged) << "the dump shows the workshop's event log";
  // Compares the complete object lists, so a difference in any dumped value fails, not only one in
  // the strokes.
  EXPECT_EQ(first, second);
  fs::remove_all(dir);
}

}  // namespace

namespace {

class EndlessRunTest : public testing_support::WorkshopSceneWorld {
 protected:
  // The smallest car that can launch: a floor stroke and two wheels, with the wheels dropped
  // before the press because a launch without them is refused. It does not check the launch
  // itself; the caller does.
  void LaunchACar() {
    std::vector<platform::Vector2> floor;
    for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
    StrokeThrough(floor);
    DropWheelAt({-1.8f, -1.3f});
    DropWheelAt({1.8f, -1.3f});
    Click("Canvas/TwoCanvas/pl/Launch");
  }
};

// A car that leaves the track falls onto the run-end detector and the run
// ends; it never falls for ever.
TEST_F(EndlessRunTest, ACarOffTheTrackEndsTheRun) {
  LaunchACar();
  ASSERT_TRUE(game::Massive::play);
  EXPECT_EQ(platform::GameObject::Find("Canvas/Score")->GetComponent<platform::Text>()->text, "0");
  EXPECT_FALSE(IsShown("Canvas/GameOver"));
  // Carried past the end of the ground, wheels and all.
  platform::GameObject* car = platform::GameObject::Find("Car");
  // The strokes are children of the car and move with it. The objects tagged Player get the same
  // offset, so they keep their places relative to the body.
  const platform::Vector3 away{200.0f, 0.0f, 0.0f};
  car->transform()->SetPosition(car->transform()->position() + away);
  for (platform::GameObject* w : platform::GameObject::FindGameObjectsWithTag("Player"))
    w->transform()->SetPosition(w->transform()->position() + away);
  Steps(240);
  EXPECT_TRUE(IsShown("Canvas/GameOver"));
  // Once the game-over animation is over the game is held still: the car
  // falls no further.
  Steps(120);
  // Two height readings two seconds apart. Under ordinary gravity a free fall, even from rest,
  // would cover about 20 units in that time, far beyond the 0.01 allowed.
  const float y = car->transform()->position().y;
  Steps(120);
  EXPECT_NEAR(car->transform()->position().y, y, 0.01f) << "held still, not falling for ever";
}

}  // namespace
