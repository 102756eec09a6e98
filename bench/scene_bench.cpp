// Scene figures: every scene played headless through a busy scripted run,
// as the game's own command line plays a script, with each frame timed.
// For each scene it reports the update (the whole frame without drawing:
// median, 99th percentile, worst), the drawing at 1280x720 on the software
// renderer and on GL (median, 99th percentile), the peak memory, the
// start-up (the program's first frame done) and how fast the run goes
// against real time. Each run is a process of its own, so memory and
// start-up are the run's alone. It reports and never fails on a time.
//
//   scene_bench [--short] [--only NAME] [--render-frames N] [--picture N FILE]
//
// --short plays a few hundred frames of each run (what `make test` runs);
// --render-frames caps the frames drawn by each renderer (the update figures
// always come from the whole run).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app.h"
#include "backend.h"
#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "command_line.h"
#include "endless/endless_pieces.h"
#include "garage/save.h"
#include "interface_hooks.h"
#include "platform/audio/audio_system.h"
#include "platform/backends.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
// The short form: enough frames that every run builds, launches and drives.
constexpr int kShortFrames = 400;
constexpr int kShortRenderFrames = 60;
constexpr int kFullRenderFrames = 3000;
// Memory growth is read between this frame and the last, so start-up's
// pictures and the first scene's objects are not counted as growth.
constexpr int kGrowthFrom = 120;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Resident memory now, in kilobytes.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// ---- Where the frame goes ------------------------------------------------

// Two systems, one first and one last at every hook, stamp the frame: its
// start, the drawing (the render and present hooks between them) and its end.
struct FrameStamps {
  Clock::time_point start, renderFrom, renderTo, presentFrom, presentTo, end;
};

struct FirstSystem : platform::EngineSystem {
  FirstSystem(FrameStamps& s, std::function<void()> h) : stamps(s), hand(std::move(h)) {}
  int order() const override { return INT_MIN; }
  void Poll() override {
    stamps.start = Clock::now();
    // Ahead of the input system, so what the hand does counts this frame.
    if (hand) hand();
  }
  void Render() override { stamps.renderFrom = Clock::now(); }
  void Present() override { stamps.presentFrom = Clock::now(); }
  FrameStamps& stamps;
  std::function<void()> hand;
};

struct LastSystem : platform::EngineSystem {
  LastSystem(FrameStamps& s, std::function<void()> done) : stamps(s), frameDone(std::move(done)) {}
  int order() const override { return INT_MAX; }
  void Render() override { stamps.renderTo = Clock::now(); }
  void Present() override { stamps.presentTo = Clock::now(); }
  void AfterCleanup() override {
    stamps.end = Clock::now();
    frameDone();
  }
  FrameStamps& stamps;
  std::function<void()> frameDone;
};

// ---- The runs --------------------------------------------------------------

enum class Drawing { kNone, kSoftware, kGL };

struct Scenario {
  std::string name;
  int scene = 0;
  // Files and stored values the run begins with (the store is open).
  std::function<void()> prepare;
  std::string script;
  std::string grows;  // what the run piles up, for the report
  // A player's hand that watches the game, called before every frame's input
  // (the script runs alongside); made afresh for each run.
  std::function<std::function<void()>()> hand;
};

// What one run of a scenario measured, sent from its process to the bench.
struct Measured {
  bool ok = false;
  char error[200] = {};
  int frames = 0;
  double startup = 0.0;  // seconds to the first frame done
  double wall = 0.0;     // seconds the scripted frames took
  double game = 0.0;     // seconds of the run's clock they covered
  long peakKb = 0;
  long growthKb = 0;  // resident memory from kGrowthFrom to the last frame
  int growthFrames = 0;
  double runEnded = -1.0;  // game seconds at which the run ended (game over), if it did
  int strokes = 0;         // roads the hand drew
  static constexpr int kMostFrames = 40000;
  float update[kMostFrames] = {};  // milliseconds, each frame without its drawing
  float draw[kMostFrames] = {};    // milliseconds of drawing
  // What stood in the world, as of the last whole second, each frame of a run
  // with a hand: roads (on their own, not the car's strokes) and the endless pieces.
  short roads[kMostFrames] = {};
  short pieces[kMostFrames] = {};
};

void Fail(Measured& m, const std::string& why) {
  std::snprintf(m.error, sizeof m.error, "%s", why.c_str());
}

// Roads the pen hand has begun in this run's process.
int roadsDrawn = 0;

// --picture N FILE: the software run's frame N is kept as a PNG, to look at.
int pictureFrame = -1;
std::string pictureFile;

void PlayInThisProcess(const Scenario& s, Drawing drawing, int frameCap, Measured& m) {
  const auto t0 = Clock::now();
  platform::SharedState::ProgramStart();
  platform::Debug::SetQuiet(true);
  const fs::path dir =
      fs::temp_directory_path() / ("kraylo-scene-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  platform::DataFolder::SetRoot(dir);
  platform::PlayerPrefs::Open(dir / platform::DataFolder::kPrefsFileName);
  if (s.prepare) s.prepare();
  game::Save::RecoverAtStart();
  platform::Application::SetHeadless(true);

  const app::Script script = app::ParseScript(s.script);
  if (!script.error.empty()) return Fail(m, "script: " + script.error);
  {
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::InputSystem>());
    engine.AddSystem(std::make_unique<platform::AudioSystem>(true));
    app::Options o;
    o.headless = true;
    std::string err;
    // The game's own headless set-up (its script hooks too), then the
    // renderer asked for in place of the null one.
    app::InstallBackend(o, engine, err);
    if (drawing != Drawing::kNone) {
      engine.RemoveSystem(engine.GetSystem<platform::RenderSystem>());
      platform::BackendOptions b;
      b.kind = platform::Backend::kOffscreen;
      b.width = kWidth;
      b.height = kHeight;
      b.renderDriver = drawing == Drawing::kGL ? "opengl" : "software";
      if (!platform::InstallBackend(b, engine, err)) return Fail(m, err);
    }
    app::InstallInterfaceHooks();
    if (!engine.LoadSceneNow(s.scene)) return Fail(m, "the scene could not be built");
    engine.Step(kFrame);
    m.startup = Seconds(t0, Clock::now());

    FrameStamps stamps;
    long growthFromKb = 0;
    engine.AddSystem(std::make_unique<FirstSystem>(stamps, s.hand ? s.hand() : nullptr));
    engine.AddSystem(std::make_unique<LastSystem>(stamps, [&] {
      if (m.frames >= Measured::kMostFrames) return;
      const double draw = Seconds(stamps.renderFrom, stamps.renderTo) +
                          Seconds(stamps.presentFrom, stamps.presentTo);
      const double whole = Seconds(stamps.start, stamps.end);
      // A run without a renderer still works out what each camera sees: that is its update.
      m.update[m.frames] =
          static_cast<float>(1e3 * (drawing == Drawing::kNone ? whole : whole - draw));
      m.draw[m.frames] = static_cast<float>(1e3 * draw);
      ++m.frames;
      if (m.frames == kGrowthFrom) growthFromKb = ResidentKb();
      if (m.runEnded < 0 && game::GameOverShared::g && game::GameOverShared::g->isGameOver)
        m.runEnded = m.frames * kFrame;
      m.strokes = roadsDrawn;
      // Counted once a second, after the frame's stamps, so it stays out of the figures.
      if (s.hand && m.frames > 1) {
        m.roads[m.frames - 1] = m.roads[m.frames - 2];
        m.pieces[m.frames - 1] = m.pieces[m.frames - 2];
      }
      if (s.hand && m.frames % 60 == 0) {
        int roads = 0, pieces = 0;
        for (platform::GameObject* t : platform::GameObject::FindGameObjectsWithTag("trail"))
          roads += t->transform()->parent() ? 0 : 1;
        for (const char* tag : {"Pipe", "Pipeblank"})
          for (platform::GameObject* p : platform::GameObject::FindGameObjectsWithTag(tag))
            pieces += p->transform()->parent() ? 0 : 1;
        m.roads[m.frames - 1] = static_cast<short>(roads);
        m.pieces[m.frames - 1] = static_cast<short>(pieces);
      }
      std::string why;
      if (drawing == Drawing::kSoftware && m.frames == pictureFrame &&
          !platform::RenderSystem::Current()->SaveScreenshot(pictureFile, why))
        std::fprintf(stderr, "scene_bench: %s\n", why.c_str());
    }));

    const auto w0 = Clock::now();
    int framesRun = 0;
    for (const app::ScriptCommand& c : script.commands) {
      if (framesRun >= frameCap || engine.quitRequested()) break;
      app::ScriptCommand capped = c;
      if (c.kind == app::ScriptCommand::Kind::Frames)
        capped.count = std::min(c.count, frameCap - framesRun);
      const std::string why = app::Execute(capped, engine, kFrame, framesRun);
      if (!why.empty()) return Fail(m, "line " + std::to_string(c.line) + ": " + why);
    }
    m.wall = Seconds(w0, Clock::now());
    m.game = framesRun * kFrame;
    if (m.frames > kGrowthFrom) {
      m.growthKb = ResidentKb() - growthFromKb;
      m.growthFrames = m.frames - kGrowthFrom;
    }
    engine.SendApplicationQuit();
  }
  platform::PlayerPrefs::Close();
  platform::ScriptedInput::Clear();
  fs::remove_all(dir);
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  m.peakKb = u.ru_maxrss;
  m.ok = true;
}

// Plays a scenario in a child process, so each run starts as the game does
// and its peak memory is its own.
bool Play(const Scenario& s, Drawing drawing, int frameCap, Measured& out) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    auto m = std::make_unique<Measured>();
    PlayInThisProcess(s, drawing, frameCap, *m);
    const char* p = reinterpret_cast<const char*>(m.get());
    std::size_t left = sizeof(Measured);
    while (left > 0) {
      const ssize_t n = ::write(pipeEnds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  char* p = reinterpret_cast<char*>(&out);
  std::size_t got = 0;
  while (got < sizeof(Measured)) {
    const ssize_t n = ::read(pipeEnds[0], p + got, sizeof(Measured) - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (got != sizeof(Measured)) {
    out = Measured();
    Fail(out, "the run died (status " + std::to_string(status) + ")");
  }
  return out.ok;
}

// ---- The scripts -----------------------------------------------------------

fs::path SourceRoot() {
  // The build folder links the source tree's assets beside its programs.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return fs::canonical(self.parent_path() / "assets", ec).parent_path();
}

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The pointer wandering over the whole window for `frames` frames, as a
// player looks over a menu.
std::string Wandering(int frames) {
  std::string s = "frames 10\n";
  for (int i = 0; i < frames; ++i) {
    const int x = 40 + (i * 37) % 1200, y = 40 + (i * 23) % 640;
    s += "move " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n";
  }
  return s;
}

constexpr const char* kLaunch = "click Canvas/TwoCanvas/pl/Launch";

// The first level's solution up to its launch: a car of two strokes on two wheels.
std::string FirstCar() {
  const std::string first = Read(SourceRoot() / "tests/app/level_solutions/01.txt");
  return first.substr(0, first.find(kLaunch));
}

// Every designed level's solution, one after the other, the first car kept.
// The designed levels' solutions one after the other with the car of the
// first kept and loaded again, as far as that car carries: the row stops
// before the first level that asks for a car of its own (the solutions
// test plays the rest in rows of their own). The kept car is loaded at each
// level's start, so cars are compared by their points taken from it.
std::string LevelsInARow() {
  const fs::path dir = SourceRoot() / "tests/app/level_solutions";
  const fs::path levels = SourceRoot() / "assets/levels";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // By number: 100.txt comes after 99.txt, not after 10.txt.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
  });
  const auto car = [&](const fs::path& file, const std::string& solution) {
    const auto level = nlohmann::json::parse(Read(levels / (file.stem().string() + ".json")));
    const float sx = level["start"][0], sy = level["start"][1];
    std::istringstream in(solution.substr(0, solution.find(kLaunch)));
    std::string lines, line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#' || line.starts_with("frames ")) continue;
      char op[8] = {};
      float x = 0, y = 0;
      if (std::sscanf(line.c_str(), "%7s %f %f", op, &x, &y) == 3 &&
          (std::strcmp(op, "wpress") == 0 || std::strcmp(op, "wmove") == 0)) {
        char moved[64];
        std::snprintf(moved, sizeof moved, "%s %.3f %.3f", op, x - sx, y - sy);
        line = moved;
      }
      lines += line + "\n";
    }
    return lines;
  };
  std::string script, first;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string solution = Read(files[i]);
    if (i == 0) {
      first = car(files[i], solution);
    } else {
      if (car(files[i], solution) != first) break;
      script += "click Canvas/FinishPanel/Next\nframes 5\n";
      solution.erase(0, solution.find(kLaunch));
    }
    script += solution + "frames 30\n";
  }
  return script;
}

// A low car that keeps its wheels down under full gas: one floor stroke with
// a wheel under each end.
std::string LowCar() {
  std::string s = "frames 2\n";
  for (int i = 0; i <= 20; ++i)
    s += std::string(i == 0 ? "wpress " : "wmove ") + std::to_string(-2.5f + 0.25f * i) +
         " -0.8\nframes 1\n";
  s += "release\nframes 2\n";
  for (const char* x : {"-1.8", "1.8"})
    s += "down Canvas/TwoCanvas/WheelStrip/Viewport/Content/Wheel1\nframes 1\nmove 640 120\n"
         "frames 1\nwmove " +
         std::string(x) + " -1.3\nframes 1\nrelease\nframes 2\n";
  return s;
}

// The endless run: the car launched; the hand works the gas and the pen.
std::string EndlessRun(double seconds) {
  return LowCar() + kLaunch + "\nframes " + std::to_string(static_cast<int>(seconds / kFrame)) +
         "\n";
}

// A player with one pointer keeping the car going: the gas held while the
// road reaches far enough ahead; when it runs short, the gas let go (no pen
// draws while a pedal is held) and the next road drawn while the car rolls,
// about twenty units, a point a frame, starting a little back on the one
// before: level with the ground the car started on, and up or down through
// the gap of each piece that comes, at the height its road goes; then the
// gas held again.
struct PenHand {
  static constexpr float kAhead = 14.0f, kStroke = 20.0f, kStep = 0.3f;
  // The steepest the road goes, rise over run: what the low car climbs.
  static constexpr float kSteepest = 0.3f;
  bool started = false, down = false, gas = false;
  float startX = 0.0f, roadY = 0.0f, roadEnd = 0.0f, strokeEnd = 0.0f;

  // The pieces ahead, looked over each frame the pen is down: where each
  // begins and ends and its road's height.
  struct Seen {
    float from, to, road;
  };
  std::vector<Seen> seen;
  platform::Ref<platform::GameObject> car;

  void LookAhead() {
    seen.clear();
    for (const char* tag : {"Pipe", "Pipeblank"})
      for (platform::GameObject* piece : platform::GameObject::FindGameObjectsWithTag(tag)) {
        if (piece->transform()->parent()) continue;
        const platform::Vector3 at = piece->transform()->position();
        for (const auto& p : game::EndlessPieces::All())
          if (p.piece.name == piece->name)
            seen.push_back({at.x - game::EndlessPieces::kHalfWidth,
                            at.x + game::EndlessPieces::kHalfWidth, at.y + p.road});
      }
  }

  // The height the road should have at x: that of the first piece whose gap
  // it has not yet crossed, if one is near; `from` is where that piece begins.
  float Aim(float x, float now, float& from) const {
    float y = now;
    from = x + 30.0f;
    for (const Seen& p : seen)
      if (p.to >= x && p.from < from) from = p.from, y = p.road;
    return y;
  }

  // Whether x lies across a piece, or just short of it: no road ends there,
  // as the next could not start inside the piece's walls.
  bool InPiece(float x) const {
    for (const Seen& p : seen)
      if (x > p.from - 2.0f && x < p.to + 1.0f) return true;
    return false;
  }

  void HoldGas() {
    platform::GameObject* pedal = platform::GameObject::Find("Canvas/ps/Gas");
    auto* rect = pedal ? pedal->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect || !pedal->activeInHierarchy()) return;
    platform::ScriptedInput::PointerDown(rect->centerOnScreen());
    gas = true;
  }

  void operator()() {
    if (!car) car = platform::GameObject::Find("Car");
    platform::Camera* cam = platform::Camera::main();
    if (!car || !cam || (game::GameOverShared::g && game::GameOverShared::g->isGameOver)) return;
    const float x = car->transform()->position().x;
    if (!started && !gas) {
      HoldGas();
      return;
    }
    if (!started) {
      if (startX == 0.0f) startX = x;
      if (x < startX + 0.5f) return;  // still building, or just launched
      started = true;
      // The ground's top under the pad, as the player sees it at the launch.
      roadY = cam->ScreenToWorldPoint(platform::Vector2{640.0f, 221.0f}).y;
      roadEnd = x + 3.0f;
    }
    auto at = [&](float wx) {
      return platform::Vector2(cam->WorldToScreenPoint({wx, roadY, 0.0f}));
    };
    if (down) LookAhead();
    if (down && roadEnd >= strokeEnd && InPiece(roadEnd)) strokeEnd += kStep;
    if (down && roadEnd >= strokeEnd) {
      // Let go a frame after the last point, where the pen rests.
      platform::ScriptedInput::PointerUp();
      down = false;
    } else if (!down && !gas && roadEnd >= x + kAhead) {
      HoldGas();
    } else if (gas && roadEnd < x + kAhead) {
      platform::ScriptedInput::PointerUp();
      gas = false;
    } else if (down) {
      roadEnd = std::min(roadEnd + kStep, strokeEnd);
      // Level with the gap a little before the piece begins, as steeply as
      // that needs and the car can take.
      float from = 0.0f;
      const float aim = Aim(roadEnd, roadY, from);
      const float run = std::max(from - 1.0f - roadEnd, kStep);
      roadY += std::clamp((aim - roadY) * kStep / run, -kSteepest * kStep, kSteepest * kStep);
      platform::ScriptedInput::PointerMove(at(roadEnd));
    } else if (!gas && roadEnd < x + kAhead) {
      // Each road starts a little back on the one before.
      roadEnd -= 2.0f * kStep;
      strokeEnd = roadEnd + kStroke;
      platform::ScriptedInput::PointerDown(at(roadEnd));
      down = true;
      ++roadsDrawn;
    }
  }
};

// A generated map from the tenth on first asks for a rating: the player closes it.
std::string MapDriven() {
  return "frames 1\nclick Canvas/Rating/Close\n" + FirstCar() + kLaunch +
         "\nframes 2\ndown Canvas/ps/Gas\nframes 1200\nup Canvas/ps/Gas\n" + "frames 60\n";
}

// The garage opened and its list scrolled down and back up.
std::string GarageScrolled() {
  std::string s = "frames 5\nclick Canvas/TwoCanvas/clr/Garage\nframes 30\nmove 640 360\n";
  for (int i = 0; i < 200; ++i) s += "scroll -1\nframes 2\n";
  for (int i = 0; i < 200; ++i) s += "scroll 1\nframes 2\n";
  return s + "frames 30\n";
}

// `count` cars kept in the garage, made of one old car's files; the store's
// list is made again from them at start.
std::function<void()> GarageOf(int count) {
  return [count] {
    const fs::path car = SourceRoot() / "tests/garage/old_car";
    for (int i = 1; i <= count; ++i) {
      const std::string e = std::to_string(i) + "_car" + std::to_string(i);
      platform::DataFolder::WriteFile(e + "_car.wh", Read(car / "1_truck_car.wh"));
      platform::DataFolder::WriteFile(e + "_wheels.wh", Read(car / "1_truck_wheels.wh"));
    }
  };
}

std::vector<Scenario> Scenarios() {
  return {
      {"title", 0, nullptr, Wandering(600), "nothing", nullptr},
      {"mode selection", 2, nullptr, Wandering(600), "nothing", nullptr},
      {"levels in a row", 3, nullptr, LevelsInARow(), "roads drawn per level; a scene load each",
       nullptr},
      {"generated map L=20", 4,
       [] { game::StoredPreferences::SetInt(game::StoredPreferences::kLevOld, 20); }, MapDriven(),
       "coins, bombs and saws with L", nullptr},
      {"endless 10 min, pen", 5, nullptr, EndlessRun(600.0), "road strokes and pieces",
       [] { return std::function<void()>(PenHand()); }},
      {"garage of 50", 5, GarageOf(50), GarageScrolled(), "entries and their pictures", nullptr},
      {"garage of 200", 5, GarageOf(200), GarageScrolled(), "entries and their pictures", nullptr},
  };
}

// ---- The report ------------------------------------------------------------

double Quantile(std::vector<float> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

std::vector<float> Taken(const float* v, int n) {
  return std::vector<float>(v, v + n);
}

}  // namespace

int main(int argc, char** argv) {
  bool shortForm = false;
  std::string only;
  int renderFrames = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--short") {
      shortForm = true;
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--picture" && i + 2 < argc) {
      pictureFrame = std::atoi(argv[++i]);
      pictureFile = argv[++i];
    } else if (a == "--render-frames" && i + 1 < argc) {
      renderFrames = std::atoi(argv[++i]);
    } else if (a.rfind("--benchmark", 0) == 0) {
      // The other benches' options, passed to every bench by the runner.
    } else {
      std::cerr << "usage: scene_bench [--short] [--only NAME] [--render-frames N] "
                   "[--picture N FILE]\n";
      return 2;
    }
  }
  const int updateCap = shortForm ? kShortFrames : Measured::kMostFrames;
  if (renderFrames < 0) renderFrames = shortForm ? kShortRenderFrames : kFullRenderFrames;

  std::printf("%-22s %7s | %-24s | %-15s | %-15s | %8s %8s %8s %9s\n", "scene", "frames",
              "update ms: median p99 max", "software: med p99", "opengl: med p99", "peak MB",
              "start ms", "x real", "GL KB/f");
  for (const Scenario& s : Scenarios()) {
    if (!only.empty() && s.name.find(only) == std::string::npos) continue;
    auto plain = std::make_unique<Measured>();
    auto soft = std::make_unique<Measured>();
    auto gl = std::make_unique<Measured>();
    const bool ok = Play(s, Drawing::kNone, updateCap, *plain);
    Play(s, Drawing::kSoftware, renderFrames, *soft);
    Play(s, Drawing::kGL, renderFrames, *gl);
    if (!ok) {
      std::printf("%-22s   not run: %s\n", s.name.c_str(), plain->error);
      continue;
    }
    const auto u = Taken(plain->update, plain->frames);
    auto drawn = [](const Measured& m, char* out, std::size_t n) {
      if (!m.ok) {
        std::snprintf(out, n, "%-15s", "none here");
        return;
      }
      const auto d = Taken(m.draw, m.frames);
      std::snprintf(out, n, "%6.2f %7.2f  ", Quantile(d, 0.5), Quantile(d, 0.99));
    };
    char sw[64], g[64];
    drawn(*soft, sw, sizeof sw);
    drawn(*gl, g, sizeof g);
    const double growth =
        gl->ok && gl->growthFrames > 0 ? static_cast<double>(gl->growthKb) / gl->growthFrames : 0.0;
    std::printf("%-22s %7d | %7.3f %7.3f %8.3f | %s | %s | %8.1f %8.0f %8.1f %9.2f\n",
                s.name.c_str(), plain->frames, Quantile(u, 0.5), Quantile(u, 0.99),
                *std::max_element(u.begin(), u.end()), sw, g, plain->peakKb / 1024.0,
                1e3 * plain->startup, plain->wall > 0 ? plain->game / plain->wall : 0.0, growth);
    std::printf("%-22s   grows with: %s; peak MB drawn: software %.1f, GL %.1f", "",
                s.grows.c_str(), soft->peakKb / 1024.0, gl->peakKb / 1024.0);
    const auto worst = std::max_element(u.begin(), u.end()) - u.begin();
    std::printf("; worst update at frame %d", static_cast<int>(worst) + 1);
    if (plain->strokes > 0) std::printf("; %d roads drawn", plain->strokes);
    if (plain->runEnded >= 0) std::printf("; the run ended at %.0f s", plain->runEnded);
    std::printf("\n");
    if (s.hand) {
      // How the update grows as roads pile up: a minute at a time.
      constexpr int kMinute = 3600;
      for (int from = 0; from < plain->frames; from += kMinute) {
        const int n = std::min(kMinute, plain->frames - from);
        const auto part = Taken(plain->update + from, n);
        std::printf("%-22s   minute %2d: %4d roads, %2d pieces; update median %.3f p99 %.3f ms\n",
                    "", from / kMinute + 1, plain->roads[from + n - 1], plain->pieces[from + n - 1],
                    Quantile(part, 0.5), Quantile(part, 0.99));
      }
    }
    for (const Measured* m : {soft.get(), gl.get()})
      if (!m->ok && m->error[0]) std::printf("%-22s   (%s)\n", "", m->error);
  }
  return 0;
}
