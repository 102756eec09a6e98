// Scene 5 loaded headless and drawn on with the scripted pointer, as a
// player's mouse would: a car stroke, then a road.
#include "scenes/workshop_scene.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/world.h"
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
#include "platform/ui/animation.h"
#include "stroke/draw.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using platform::GameObject;
using platform::ScriptedInput;
using platform::Vector2;

class WorkshopSceneTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    LoadScene(&game::BuildWorkshopScene, 5);
    Step();
    massive = platform::Camera::main()->gameObject()->GetComponent<Massive>();
  }

  static Vector2 Screen(Vector2 world) {
    return Vector2(platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  // A press at the first point, a move a frame through the rest, a release.
  void StrokeThrough(std::initializer_list<Vector2> points) {
    bool first = true;
    for (Vector2 p : points) {
      if (first)
        ScriptedInput::PointerDown(Screen(p));
      else
        ScriptedInput::PointerMove(Screen(p));
      first = false;
      Step();
    }
    ScriptedInput::PointerUp();
    Step();
  }
  std::vector<GameObject*> Strokes() const { return GameObject::FindGameObjectsWithTag("trail"); }

  Massive* massive = nullptr;
};

TEST_F(WorkshopSceneTest, TheSceneHasEverythingTheWorkshopNames) {
  ASSERT_NE(massive, nullptr);
  EXPECT_EQ(platform::Camera::main()->gameObject()->name, "Main Camera");
  ASSERT_TRUE(massive->Car);
  EXPECT_EQ(massive->Car->gameObject()->name, "Car");
  EXPECT_EQ(massive->Car->gameObject()->tag, "Car");
  EXPECT_NE(massive->Car->gameObject()->GetComponent<platform::Rigidbody2D>(), nullptr);
  EXPECT_TRUE(massive->endless);
  ASSERT_NE(massive->m, nullptr);

  for (auto* ref :
       {&massive->pl, &massive->ps, &massive->error, &massive->cancel, &massive->col, &massive->clr,
        &massive->Switch, &massive->Switch_Edge, &massive->RepeatButton, &massive->TwoCanvas})
    EXPECT_TRUE(*ref);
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
  EXPECT_FALSE(platform::Physics2D::autoSimulation());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
}

TEST_F(WorkshopSceneTest, ACarStrokeAndARoadBecomeStrokesWithColliders) {
  StrokeThrough({{-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}});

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
  EXPECT_EQ(carStroke->transform()->position().z, 0.0f);
  EXPECT_EQ(carStroke->GetComponent<platform::MeshFilter>()->mesh()->vertexCount(), 12);
  EXPECT_EQ(carStroke->GetComponent<platform::PolygonCollider2D>()->GetPath(0).size(), 10u);
  platform::Collider2D* hit =
      platform::Physics2D::OverlapPoint({0.0f, -1.0f}, 1 << platform::Layers::CarStrokes);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), carStroke);
  EXPECT_EQ(hit->attachedRigidbody(),
            massive->Car->gameObject()->GetComponent<platform::Rigidbody2D>());

  // The road: where it was drawn, solid from above.
  EXPECT_EQ(road->path(), "Trail");
  EXPECT_EQ(road->layer, platform::Layers::Default);
  EXPECT_EQ(road->GetComponent<platform::EdgeCollider2D>()->pointCount(), 8);
  const auto down = platform::Physics2D::Raycast({-4.0f, 0.0f}, Vector2::down(), 5.0f);
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider->gameObject(), road);
  EXPECT_NEAR(down.point.y, -1.64f, 1e-3f);

  // Both show the first colour.
  for (GameObject* s : strokes)
    EXPECT_EQ(platform::Color32(s->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color),
              platform::Color32(48, 47, 65, 255));
}

TEST_F(WorkshopSceneTest, TheCarPenWillNotStartOnARoadOrTheGround) {
  massive->Switch->SetActive(false);
  massive->Switch_Edge->SetActive(true);
  Step();
  StrokeThrough({{-2, 0}, {-1, 0}, {0, 0}, {1, 0}});
  massive->Switch_Edge->SetActive(false);
  massive->Switch->SetActive(true);
  Step();

  StrokeThrough({{0.0f, 0.1f}});   // on the road
  StrokeThrough({{3.0f, -2.6f}});  // on the ground
  EXPECT_EQ(Strokes().size(), 1u);
  StrokeThrough({{0.0f, 1.5f}});  // clear of both
  EXPECT_EQ(Strokes().size(), 2u);
}

// The same script run twice through the real program gives the same strokes.
TEST(WorkshopSceneRun, AScriptedDrawingRunsTheSameEveryTime) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kraylo-scene5-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "draw.txt")
      << "frames 2\nwpress -3 -1\nframes 1\nwmove -2 -1\nframes 1\n"
         "wmove -1 -0.5\nframes 1\nwmove 0 0\nframes 1\nrelease\nframes 2\n";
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
  bool logged = false;
  for (const auto& o : first)
    if (o.contains("workshop")) {
      logged = true;
      EXPECT_EQ(o["workshop"]["eventLogger"], nlohmann::json::array({"line"}));
    }
  EXPECT_TRUE(logged) << "the dump shows the workshop's event log";
  EXPECT_EQ(first, second);
  fs::remove_all(dir);
}

}  // namespace
