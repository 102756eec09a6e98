// Garage figures.
//
// A garage car whose wheel file holds many lines, from the press on its entry
// until the scene has let go of it again (the load, the frame after it, and
// the car taken down).
//
// A garage of 0, 50 or 200 kept cars (the truck of tests/garage/old_car, each
// with the picture a 1280x720 window takes: only that big one, as cars were
// kept before, or with the small one beside it, as they are kept now):
// - StartUp: the headless program from its start until it has drawn its first
//   frame and quit, and its peak memory (resident, MB); with --render too.
// - OpenAndScroll: the same program opening the garage and scrolling it from
//   the first car to the last, a car's height a frame, and its peak memory.
// - ScrollFrames: in this process, each frame of the garage opened and
//   scrolled end to end: the slowest and the mean frame, without a renderer
//   (the frame's update) and with the 1280x720 software renderer. Pictures
//   are read on the worker, as in a window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/stored_preferences.h"
#include "garage/garage_list.h"
#include "garage/garage_pictures.h"
#include "garage/save.h"
#include "garage/saved_car.h"
#include "headless_program.h"
#include "platform/backends.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/render/picture_decode.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/workshop_scene.h"

extern char** environ;

namespace {

using namespace platform;
namespace fs = std::filesystem;

void BM_LoadCarWithManyWheelLines(benchmark::State& state) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  const fs::path dir = fs::temp_directory_path() / ("kraylo-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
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
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadCarWithManyWheelLines)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(720000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- a garage of many cars ----------------------------------------------------

const fs::path kTruck = fs::path(__FILE__).parent_path().parent_path() / "tests/garage/old_car";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The small picture as a save of now writes it, from the big one.
std::string SmallPicture(const std::string& big) {
  std::string problem;
  auto decoded =
      DecodePicture(reinterpret_cast<const std::uint8_t*>(big.data()), big.size(), problem,
                    game::GaragePictures::kShownWidth, game::GaragePictures::kShownHeight);
  if (!decoded) return {};
  Texture2D small(1, 1, TextureFormat::RGB24);
  small.TakePicture(std::move(*decoded));
  const std::vector<std::uint8_t> png = small.EncodeToPNG();
  return std::string(png.begin(), png.end());
}

// The files of `cars` trucks in the data folder, and the list naming them;
// the store must be open on that folder.
void FillGarage(const fs::path& dir, int cars, bool smallPictures) {
  const std::string car = ReadAll(kTruck / "1_truck_car.wh");
  const std::string wheels = ReadAll(kTruck / "1_truck_wheels.wh");
  const std::string big = ReadAll(kTruck / "1_truck.png");
  const std::string small = smallPictures ? SmallPicture(big) : std::string();
  std::string list;
  for (int i = 1; i <= cars; ++i) {
    const std::string E = std::to_string(i) + "_truck" + std::to_string(i);
    std::ofstream(dir / (E + "_car.wh"), std::ios::binary) << car;
    std::ofstream(dir / (E + "_wheels.wh"), std::ios::binary) << wheels;
    std::ofstream(dir / game::GarageList::PictureFile(E), std::ios::binary) << big;
    if (smallPictures)
      std::ofstream(dir / game::GarageList::ThumbnailFile(E), std::ios::binary) << small;
    list += E + "|";
  }
  game::StoredPreferences::SetString(game::StoredPreferences::kSavedCars, list);
  game::StoredPreferences::SetInt(game::StoredPreferences::kSavedCarsCount, cars);
}

struct GarageFolder {
  fs::path dir;
  GarageFolder(int cars, bool smallPictures) {
    dir = fs::temp_directory_path() / ("kraylo-garage-bench-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(cars) + (smallPictures ? "-small" : "-big"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PlayerPrefs::Open(dir / DataFolder::kPrefsFileName);
    FillGarage(dir, cars, smallPictures);
    PlayerPrefs::Close();
  }
  ~GarageFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The program beside this bench, or the one KRAYLO_BENCH_PROGRAM names (to
// compare with another build).
fs::path Program() {
  if (const char* other = std::getenv("KRAYLO_BENCH_PROGRAM"); other && *other) return other;
  return fs::read_symlink("/proc/self/exe").parent_path() / "kraylo";
}

struct Run {
  double seconds = 0;
  double peakMB = 0;
  bool ok = false;
};

// The program with `args`, its output thrown away: how long it ran, its peak memory.
Run RunProgram(const std::vector<std::string>& args) {
  std::vector<std::string> all{Program().string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return run;
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  for (auto _ : state) {
    const Run run = RunProgram(args);
    if (!run.ok) {
      state.SkipWithError(("the program failed: " + Program().string()).c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMB);
  }
  state.counters["peak_MB"] = peak;
}

// range(0): cars; range(1): 1 with small pictures; range(2): 1 with --render.
std::vector<std::string> CommonArgs(const benchmark::State& state, const GarageFolder& folder) {
  std::vector<std::string> args{"--headless", "--scene", "5", "--data-dir", folder.dir.string()};
  if (state.range(2)) args.insert(args.begin() + 1, "--render");
  return args;
}

void BM_StartUp(benchmark::State& state) {
  const GarageFolder folder(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<std::string> args = CommonArgs(state, folder);
  args.insert(args.end(), {"--frames", "1"});
  TimeRuns(state, args);
}

void BM_OpenAndScroll(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const GarageFolder folder(cars, state.range(1) != 0);
  // The wheel scrolls 20 canvas units a step; an entry and its gap are 216.
  const fs::path script = folder.dir.parent_path() / (folder.dir.filename().string() + ".txt");
  {
    std::ofstream out(script);
    out << "frames 2\nclick Canvas/TwoCanvas/clr/Garage\nmove 640 330\nframes 1\n";
    for (int i = 0; i < cars + 4; ++i) out << "scroll -11\nframes 1\n";
  }
  std::vector<std::string> args = CommonArgs(state, folder);
  args.insert(args.end(), {"--script", script.string()});
  TimeRuns(state, args);
  fs::remove(script);
}

void Shapes(benchmark::internal::Benchmark* b) {
  for (int render : {0, 1})
    for (int small : {0, 1})
      for (int cars : {0, 50, 200}) b->Args({cars, small, render});
  b->ArgNames({"cars", "small", "render"});
  b->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_StartUp)->Apply(Shapes);
BENCHMARK(BM_OpenAndScroll)->Apply(Shapes);

// The frame rate the game asks for.
constexpr int kFrameRate = 120;

// Entries showing a picture now.
int Shown(const game::Save& save) {
  int n = 0;
  for (Transform* t : save.content->children())
    if (auto* car = t->gameObject()->GetComponent<game::savedCar>())
      n += car->screen && car->screen->sprite != nullptr;
  return n;
}

void BM_ScrollFrames(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const bool render = state.range(2) != 0;
  bench_support::HeadlessProgram program("garage", 5, "Workshop", &game::BuildWorkshopScene);
  FillGarage(program.dir, cars, state.range(1) != 0);
  RenderSystem* rs = nullptr;
  if (render) {
    std::string error;
    auto device = OpenOffscreenDevice(1280, 720, "software", error);
    if (!device) {
      state.SkipWithError(("no software renderer here: " + error).c_str());
      return;
    }
    rs = &static_cast<RenderSystem&>(
        program.engine->AddSystem(std::make_unique<RenderSystem>(std::move(device))));
  }
  program.engine->Step(1.0 / 60);
  auto* save = GameObject::Find("Save_manager")->GetComponent<game::Save>();
  Transform* listAt = save->content->parent()->parent();
  auto* list = listAt->gameObject()->GetComponent<ScrollRect>();
  auto* pictures = listAt->gameObject()->GetComponent<game::GaragePictures>();
  pictures->waitForPictures = false;

  std::vector<double> frames;
  std::size_t mostHeld = 0;
  int shownAtOnce = 0;
  std::vector<Color32> px;
  for (auto _ : state) {
    frames.clear();
    list->SetVerticalNormalizedPosition(1.0f);
    const int steps = std::max(1, cars);
    for (int i = 0; i <= steps + 1; ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (i == 0) listAt->parent()->gameObject()->SetActive(true);  // the garage opens
      if (i > 0) list->SetVerticalNormalizedPosition(1.0f - std::min(1.0f, float(i) / steps));
      program.engine->Step(1.0 / 60);
      if (rs) rs->ReadScreen(0, 0, 1, 1, px);
      frames.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      mostHeld = std::max(mostHeld, pictures->held());
      shownAtOnce = std::max(shownAtOnce, Shown(*save));
      // Frames come at the game's rate, so the worker has the time between
      // them that it has in a window.
      std::this_thread::sleep_until(start + std::chrono::microseconds(1000000 / kFrameRate));
    }
    listAt->parent()->gameObject()->SetActive(false);
    pictures->Finish();
    program.engine->Step(1.0 / 60);
    double all = 0;
    for (double f : frames) all += f;
    state.SetIterationTime(all);
  }
  double slowest = 0, all = 0;
  for (double f : frames) slowest = std::max(slowest, f), all += f;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["slowest_ms"] = slowest * 1000.0;
  state.counters["mean_ms"] = all * 1000.0 / static_cast<double>(frames.size());
  state.counters["most_pictures_held"] = static_cast<double>(mostHeld);
  state.counters["most_pictures_shown"] = shownAtOnce;
}
BENCHMARK(BM_ScrollFrames)->Apply(Shapes);

}  // namespace

BENCHMARK_MAIN();
