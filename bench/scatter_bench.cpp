// The scatter placer's figures: copies kept apart on a large terrain, and
// the bounded search that gives up when there is no ground under its area.
#include <benchmark/benchmark.h>

#include <vector>

#include "endless/random_placed.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/physics3d/terrain.h"
#include "platform/physics3d/terrain_collider.h"

namespace {

using namespace platform;

// A gently waving terrain of 65 × 65 samples over 200 × 200 units.
void MakeGround() {
  GameObject* go = GameObject::Create("Terrain");
  std::vector<float> heights;
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) heights.push_back(static_cast<float>((x * 7 + z * 3) % 11) * 0.2f);
  go->AddComponent<Terrain>()->SetHeights(65, heights, {200.0f, 200.0f});
  go->AddComponent<TerrainCollider>();
}

game::RandomPlaced* MakePlacer(int beginX, int finalX, int radius) {
  auto* p = GameObject::Create("Scatter")->AddComponent<game::RandomPlaced>();
  p->placedObjects = {{"tree", [](GameObject& go) { go.tag = "tree"; }}};
  p->beginX = beginX;
  p->finalX = finalX;
  p->beginZ = 0;
  p->finalZ = 200;
  p->radiusPlaced = radius;
  if (radius > 0) p->tagName = {"tree"};
  return p;
}

// Copies kept 3 apart: each draw is checked against every copy so far.
void BM_ScatterKeptApartOnTerrain(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  const int copies = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    MakeGround();
    game::RandomPlaced* p = MakePlacer(0, 200, 3);
    state.ResumeTiming();
    p->MainCode({copies});
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_ScatterKeptApartOnTerrain)->Arg(200)->Unit(benchmark::kMillisecond);

// No ground under the area: one copy draws its 1000 candidates and gives up.
void BM_ScatterGivesUpWithoutGround(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  Engine engine;
  MakeGround();
  game::RandomPlaced* p = MakePlacer(300, 400, 0);
  for (auto _ : state) {
    p->MainCode({1});
    Debug::Clear();
  }
}
BENCHMARK(BM_ScatterGivesUpWithoutGround)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
