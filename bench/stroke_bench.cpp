// One drawing frame of the workshop (scene 5) while a car stroke grows: the
// pen's casts, the new pair and the rebuild of the whole ribbon mesh and
// outline. Each case starts from a stroke of the given number of pairs and
// grows it by one pair per timed frame, 100 frames in all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "scenes/workshop_scene.h"
#include "stroke/trail_renderer_with_2d_collider.h"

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

}  // namespace

BENCHMARK_MAIN();
