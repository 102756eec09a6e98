// Garage figures: a garage car whose wheel file holds many lines, from the
// press on its entry until the scene has let go of it again (the load, the
// frame after it, and the car taken down).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "garage/save.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "scenes/workshop_scene.h"

namespace {

using namespace platform;

void BM_LoadCarWithManyWheelLines(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kraylo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  DataFolder::SetRoot(dir);
  PlayerPrefs::UseInMemory();

  const int lines = static_cast<int>(state.range(0));
  std::string bytes;
  for (int i = 0; i < lines; ++i)
    bytes += "{\"pos\":{\"x\":" + std::to_string(i % 40 - 20) +
             ".5,\"y\":-1.3,\"z\":0.0},\"scale\":{\"x\":0.25,\"y\":0.25,\"z\":1.0},"
             "\"anchorPos\":{\"x\":-1.5,\"y\":-3.0},\"id\":1}\n";
  DataFolder::WriteFile("1_many_wheels.wh", bytes);
  DataFolder::WriteFile("1_many_car.wh", "");

  Engine engine;
  std::vector<SceneDefinition> list(6);
  list[5] = {"Workshop", &game::BuildWorkshopScene};
  engine.SetSceneList(std::move(list));
  engine.LoadSceneNow(5);
  engine.Step(0.02);
  auto* save = GameObject::Find("Save_manager")->GetComponent<game::Save>();

  for (auto _ : state) {
    save->Load(true, "1_many");
    engine.Step(0.02);
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Player")) Destroy(go);
    engine.Step(0.02);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadCarWithManyWheelLines)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(720000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
