// One drawing frame of the workshop (scene 5) while a car stroke grows: the
// pen's casts, the new pair and the rebuild of the whole ribbon mesh and
// outline. Each case starts from a stroke of the given number of pairs and
// grows it by one pair per timed frame, 100 frames in all. Then a working
// car of many strokes: its scene start and its frames once launched. And a
// road drawn with the road pen while physics runs: what one drawing frame
// costs against the length the road already has.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "base/game_clock.h"
#include "base/names.h"
#include "base/shared_values.h"
#include "headless_program.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "scenes/pens.h"
#include "scenes/workshop_scene.h"
#include "stroke/draw.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "stroke/trail_tile.h"

namespace {

using namespace platform;

constexpr int kTimedFrames = 100;

// Back and forth over the sky of the workshop, 0.15 apart: one pair a frame
// (the pen skips a frame where the path turns, as a slow finger would).
Vector2 PenPath(int i) {
  const float s = std::fmod(0.15f * static_cast<float>(i), 20.0f);
  const float x = s < 10.0f ? -5.0f + s : 15.0f - s;
  return {x, 1.0f + 1.2f * std::sin(0.05f * static_cast<float>(i))};
}

struct Workshop {
  Workshop() {
    dir = std::filesystem::temp_directory_path() /
          ("kraylo-stroke-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SharedState::ProgramStart();
    Debug::SetQuiet(true);
    DataFolder::SetRoot(dir);
    PlayerPrefs::Open(dir / DataFolder::kPrefsFileName);
    Screen::SetSize(1280, 720);
    engine = std::make_unique<Engine>();
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->SetSceneList({{}, {}, {}, {}, {}, {"Endless", &game::BuildWorkshopScene}});
    engine->LoadSceneNow(5);
    engine->Step();
    ScriptedInput::PointerDown(Screen(PenPath(0)));
    engine->Step();
    engine->Step();  // the pen's first frame: its stroke has no pair yet
  }
  ~Workshop() {
    engine.reset();
    PlayerPrefs::Close();
    ScriptedInput::Clear();
    std::filesystem::remove_all(dir);
  }
  static Vector2 Screen(Vector2 world) {
    return Vector2(Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  // One frame with the pointer at the next point of the path.
  void Frame() {
    ScriptedInput::PointerMove(Screen(PenPath(++i)));
    engine->Step();
  }
  int Pairs() const {
    GameObject* pen = GameObject::Find("CarPen");
    if (!pen) return -1;
    return static_cast<int>(
        pen->GetComponent<game::TrailRendererWith2DCollider>()->leftVertices.size());
  }

  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  int i = 0;
};

void BM_DrawingFrameWhileACarStrokeGrows(benchmark::State& state) {
  Workshop w;
  const int start = static_cast<int>(state.range(0)) - kTimedFrames;
  while (w.Pairs() >= 0 && w.Pairs() < start) w.Frame();
  if (w.Pairs() < start) {
    state.SkipWithError("the pen stopped laying pairs");
    return;
  }
  for (auto _ : state) w.Frame();
  state.counters["pairs_at_end"] = w.Pairs();
}
BENCHMARK(BM_DrawingFrameWhileACarStrokeGrows)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// A working car of many strokes, as a player who keeps adding to the car
// launched last ends up with: each stroke a scribble of 40 short moves over
// the car's sky, all of them piled on one body, and two wheels. Timed: the
// start of the scene that builds it again from the store, and then frames of
// it launched again: falling onto the pad and resting there, where each of
// its many fixtures touches the ground.
struct BigCar : Workshop {
  // `wheels`: the wheels dropped on and the car launched, as a car to drive.
  explicit BigCar(int strokes, bool wheels = true) {
    ScriptedInput::PointerUp();
    engine->Step();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);
    for (int s = 0; s < strokes; ++s) {
      Vector2 p{-3.0f + 6.0f * static_cast<float>(s % 19) / 19.0f,
                -0.5f + 2.0f * static_cast<float>(s % 7) / 7.0f};
      ScriptedInput::PointerDown(Screen(p));
      engine->Step();
      for (int k = 0; k < 40; ++k) {
        p = {std::clamp(p.x + step(rng), -4.0f, 4.0f), std::clamp(p.y + step(rng), -1.5f, 2.0f)};
        ScriptedInput::PointerMove(Screen(p));
        engine->Step();
      }
      ScriptedInput::PointerUp();
      engine->Step();
      engine->Step();
    }
    drawn = Parts();
    if (!wheels) return;
    built = DropWheel({-1.6f, -1.3f}) && DropWheel({1.6f, -1.3f}) && Launch();
    for (int f = 0; f < 30; ++f) engine->Step();  // the launch keeps the car
  }
  // A wheel dragged off the strip and let go over world point `at`.
  bool DropWheel(Vector2 at) {
    GameObject* design = GameObject::Find("Wheel1");
    if (!design) return false;
    ScriptedInput::PointerDown(design->GetComponent<RectTransform>()->centerOnScreen());
    engine->Step();
    ScriptedInput::PointerMove({640.0f, 120.0f});
    engine->Step();
    ScriptedInput::PointerMove(Screen(at));
    engine->Step();
    ScriptedInput::PointerUp();
    engine->Step();
    engine->Step();
    return true;
  }
  bool Launch() {
    GameObject* button = GameObject::Find("Launch");
    if (!button) return false;
    ScriptedInput::PointerDown(button->GetComponent<RectTransform>()->centerOnScreen());
    engine->Step();
    ScriptedInput::PointerUp();
    engine->Step();
    return true;
  }
  // The car root's children: its strokes and wheels.
  static int Parts() {
    GameObject* root = GameObject::Find("Car");
    return root ? root->transform()->childCount() : -1;
  }
  int drawn = 0;
  bool built = false;
};

void BM_SceneStartWithAManyStrokeWorkingCar(benchmark::State& state) {
  BigCar w(static_cast<int>(state.range(0)));
  if (!w.built) {
    state.SkipWithError("the car got no wheels or was not launched");
    return;
  }
  for (auto _ : state) {
    w.engine->LoadSceneNow(5);
    w.engine->Step();
  }
  state.counters["parts_drawn"] = w.drawn;
  state.counters["parts_built"] = BigCar::Parts();
}
BENCHMARK(BM_SceneStartWithAManyStrokeWorkingCar)
    ->Arg(20)
    ->Arg(190)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_RunningFrameOfAManyStrokeCar(benchmark::State& state) {
  BigCar w(static_cast<int>(state.range(0)));
  w.engine->LoadSceneNow(5);
  w.engine->Step();
  if (!w.built || !w.Launch()) {
    state.SkipWithError("the car got no wheels or was not launched");
    return;
  }
  for (auto _ : state) w.engine->Step();
  state.counters["parts"] = BigCar::Parts();
}
BENCHMARK(BM_RunningFrameOfAManyStrokeCar)
    ->Arg(20)
    ->Arg(190)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// A frame of drawing one more stroke on a car that already has many: which
// pieces the car's strokes cover is looked at again for each change.
void BM_DrawingOnAManyStrokeCar(benchmark::State& state) {
  BigCar w(static_cast<int>(state.range(0)), false);
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> step(-0.3f, 0.3f);
  Vector2 p{0.0f, 0.5f};
  int moves = 0;
  ScriptedInput::PointerDown(BigCar::Screen(p));
  w.engine->Step();
  for (auto _ : state) {
    if (++moves == 40) {
      // A stroke ends and the next begins, as a player scribbles on.
      ScriptedInput::PointerUp();
      w.engine->Step();
      ScriptedInput::PointerDown(BigCar::Screen(p));
      moves = 0;
    } else {
      p = {std::clamp(p.x + step(rng), -4.0f, 4.0f), std::clamp(p.y + step(rng), -1.5f, 2.0f)};
      ScriptedInput::PointerMove(BigCar::Screen(p));
    }
    w.engine->Step();
  }
  state.counters["parts"] = BigCar::Parts();
}
BENCHMARK(BM_DrawingOnAManyStrokeCar)
    ->Arg(20)
    ->Arg(190)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The road pen as the running game has it (blocked by the ground layer
// only), with physics stepping each frame, and a camera that follows the pen.
void BuildRoadScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  cam->AddComponent<Camera>();
  auto* draw = GameObject::Create("Switch_Edge")->AddComponent<game::Draw>();
  draw->pen = game::Pens::RoadPen(Material::Create("Road"), nullptr, false);
  draw->mask = 1 << game::GameLayers::kGround;
  draw->maxDeltaPosition = 3;
  draw->minDeltaPosition = 0.1f;
  draw->WidthLine = 0.2f;
  Physics2D::SetAutoSimulation(true);
}

struct RoadPen : bench_support::HeadlessProgram {
  RoadPen() : HeadlessProgram("road-pen", 0, "Road", &BuildRoadScene) {
    game::MassiveShared::time = true;  // the car runs
    engine->Step();
    ScriptedInput::PointerDown(Under(Along(0)));
    engine->Step();
    engine->Step();
  }
  // A long wavy road to the right, 0.15 between frames.
  static Vector2 Along(int i) {
    const float x = 0.15f * static_cast<float>(i);
    return {x, 1.5f * std::sin(0.01f * static_cast<float>(i))};
  }
  // The camera keeps the pen in the middle of the view.
  static Vector2 Under(Vector2 world) {
    Camera::main()->transform()->SetPosition({world.x, world.y, -10.0f});
    return Vector2(Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  // The stroke's start stops time; the running game sets it going again
  // each frame, as the workshop does.
  void Frame() {
    game::GameClock::Apply();
    ScriptedInput::PointerMove(Under(Along(++i)));
    engine->Step();
  }
  static int Points() {
    GameObject* pen = GameObject::Find("RoadPen");
    return pen ? static_cast<int>(pen->GetComponent<game::Trail_Tile>()->leftVertices.size()) : -1;
  }
  int i = 0;
};

void BM_RoadPenFrameAgainstRoadLength(benchmark::State& state) {
  RoadPen w;
  const int start = static_cast<int>(state.range(0)) - kTimedFrames / 2;
  while (RoadPen::Points() >= 0 && RoadPen::Points() < start) w.Frame();
  if (RoadPen::Points() < start) {
    state.SkipWithError("the road pen stopped laying points");
    return;
  }
  for (auto _ : state) w.Frame();
  state.counters["points_at_end"] = RoadPen::Points();
  // Physics steps taken: the road is built for each of them.
  state.counters["physics_steps"] = static_cast<double>(Time::fixedStepCount());
}
BENCHMARK(BM_RoadPenFrameAgainstRoadLength)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
