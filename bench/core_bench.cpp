// Engine core figures: the cost of a frame over many behaviours, and of
// making and destroying many objects.
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"

namespace {

using namespace platform;

struct Empty : Behaviour {
  void FixedUpdate() override {}
  void Update() override {}
  void LateUpdate() override {}
};

void BM_FrameOverActiveBehaviours(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<Empty>();
  engine.Step(0.02);  // every Start done
  for (auto _ : state) {
    // 0.02 s frames: each one runs a fixed step as well as Update and LateUpdate.
    engine.Step(0.02);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOverActiveBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<GameObject*> made;
  made.reserve(static_cast<std::size_t>(n));
  for (auto _ : state) {
    made.clear();
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("o");
      go->AddComponent<Empty>();
      made.push_back(go);
    }
    for (GameObject* go : made) Destroy(go);
    engine.Step(0.001);  // destruction happens at the frame's end
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
