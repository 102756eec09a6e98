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

#include "headless_program.h"
#include "platform/input/scripted_input.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/menu_scenes.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;

// A headless program with one scene loaded and a second of frames behind it,
// so what the bench times is the settled scene.
struct Idle : bench_support::HeadlessProgram {
  Idle(int index, void (*build)()) : HeadlessProgram("ui", index, "Bench", build) {
    ScriptedInput::PointerMove({640, 360});
    engine->Steps(60, kFrame);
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
