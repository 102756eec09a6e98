// Interface figures: one frame of a scene with no input at all, the pointer
// resting over the window, so the cost is what the interface spends on a
// frame where nothing happens to it (the title scene is almost all
// interface; a level scene has its play buttons and counters over the world),
// and the same scenes with the pointer moving over them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/menu_scenes.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;

// A headless program with one scene loaded and a second of frames behind it,
// so what the bench times is the settled scene.
struct Idle {
  std::unique_ptr<Engine> engine;
  std::filesystem::path dir;

  Idle(int index, void (*build)()) {
    SharedState::ProgramStart();
    Debug::SetQuiet(true);
    dir =
        std::filesystem::temp_directory_path() / ("kraylo-ui-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataFolder::SetRoot(dir);
    PlayerPrefs::Open(dir / DataFolder::kPrefsFileName);
    engine = std::make_unique<Engine>();
    Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<InputSystem>());
    std::vector<SceneDefinition> list(6);
    list[index] = {"Bench", build};
    engine->SetSceneList(std::move(list));
    engine->LoadSceneNow(index);
    ScriptedInput::PointerMove({640, 360});
    engine->Steps(60, kFrame);
  }
  ~Idle() {
    engine.reset();
    PlayerPrefs::Close();
    ScriptedInput::Clear();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void IdleFrames(benchmark::State& state, int index, void (*build)()) {
  Idle idle(index, build);
  for (auto _ : state) idle.engine->Step(kFrame);
}

void BM_IdleFrameOfTheTitleScene(benchmark::State& state) {
  IdleFrames(state, 0, &game::BuildTitleScene);
}
BENCHMARK(BM_IdleFrameOfTheTitleScene)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfALevelScene(benchmark::State& state) {
  IdleFrames(state, 3, &game::BuildDesignedLevelsScene);
}
BENCHMARK(BM_IdleFrameOfALevelScene)->Unit(benchmark::kMicrosecond);

// The pointer moving a pixel a frame, with no button down: each frame casts
// the ray through the whole interface tree.
void MovingFrames(benchmark::State& state, int index, void (*build)()) {
  Idle idle(index, build);
  float x = 640.0f;
  for (auto _ : state) {
    x = x > 700.0f ? 600.0f : x + 1.0f;
    ScriptedInput::PointerMove({x, 360.0f});
    idle.engine->Step(kFrame);
  }
}

void BM_PointerMovingOverTheTitleScene(benchmark::State& state) {
  MovingFrames(state, 0, &game::BuildTitleScene);
}
BENCHMARK(BM_PointerMovingOverTheTitleScene)->Unit(benchmark::kMicrosecond);

void BM_PointerMovingOverALevelScene(benchmark::State& state) {
  MovingFrames(state, 3, &game::BuildDesignedLevelsScene);
}
BENCHMARK(BM_PointerMovingOverALevelScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
