// The monkey: random presses, drags, releases, presses on random interface
// objects, keys, text, scrolls and scene changes across every scene, on the
// manual clock, from a seed so a failure repeats. What must hold: nothing
// crashes or trips a sanitizer or a scene check, no frame takes longer than
// the bound, and the memory the run holds stays flat once every scene has
// been seen. Leaks are the leak checker's, at the end of the test program
// (the sanitizer build).
//
// The short form plays a few simulated minutes; scripts/monkey plays the
// long form (KRAYLO_MONKEY_SECONDS, KRAYLO_MONKEY_SEED).
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "platform/core/scene.h"
#include "platform/core/scene_check.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/math/random.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's count of the bytes the program holds; gcc ships
// no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using platform::ScriptedInput;
using platform::Vector2;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kScenes[] = {0, 1, 2, 3, 4, 5};
// A frame past this is a stall a player would see. The sanitizer build
// checks every allocation and access, which makes the heaviest frame of an
// hour's play (a level reload that reads back a car of some two hundred
// scribbled strokes) about five times slower than a player's build makes
// it: 1.4 s there against well under 0.5 s in release. Its bound is scaled
// so that it still catches a frame that hangs or repeats work, without
// timing the sanitizers themselves.
#ifdef __SANITIZE_ADDRESS__
constexpr double kFrameBoundSeconds = 3.0;
#else
constexpr double kFrameBoundSeconds = 0.5;
#endif
// What the live heap may grow by past its highest in the warm-up (every
// scene built once, the pictures and sounds made): more is a leak in the
// making.
constexpr long kGrowthBoundMb = 64;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return *end == '\0' && n > 0 ? n : fallback;
}

long ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// The heap the run holds live. The resident size alone cannot tell a leak
// in the sanitizer build, whose allocator keeps freed blocks aside (up to
// a quarter of a gigabyte) to catch late uses of them.
long LiveHeapMb() {
#ifdef __SANITIZE_ADDRESS__
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / (1024 * 1024));
#else
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / (1024 * 1024));
#endif
}

long PeakMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

class MonkeyTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(kWidth, kHeight);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
  }

  // One frame, timed.
  void Frame() {
    const auto start = std::chrono::steady_clock::now();
    Step();
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (spent > slowest) {
      slowest = spent;
      slowestFrame = frames;
      slowestScene = scene;
    }
    ++frames;
    ++framesIn[scene];
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  Vector2 AnyPoint() {
    return {std::uniform_real_distribution<float>(-20.0f, kWidth + 20.0f)(rng),
            std::uniform_real_distribution<float>(-20.0f, kHeight + 20.0f)(rng)};
  }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // The centres of the interface objects shown now; only those of one name
  // when it is given.
  std::vector<Vector2> InterfacePoints(std::string_view name = {}) {
    std::vector<Vector2> out;
    for (const auto& go : engine->activeScene().objects())
      if (go && go->activeInHierarchy() && !go->destroyMarked() &&
          (name.empty() || go->name == name))
        if (auto* rect = go->GetComponent<platform::RectTransform>())
          out.push_back(rect->centerOnScreen());
    return out;
  }
  // Random presses seldom land on the launch button after a car was drawn;
  // this does both, so the cars run, crash and finish as well.
  void DrawAndLaunch() {
    Vector2 p{std::uniform_real_distribution<float>(kWidth * 0.3f, kWidth * 0.7f)(rng),
              std::uniform_real_distribution<float>(kHeight * 0.35f, kHeight * 0.65f)(rng)};
    ScriptedInput::PointerDown(p);
    Frame();
    for (int i = 0; i < 12; ++i) {
      p = p + Vector2{std::uniform_real_distribution<float>(-30.0f, 30.0f)(rng),
                      std::uniform_real_distribution<float>(-30.0f, 30.0f)(rng)};
      ScriptedInput::PointerMove(p);
      Frame();
    }
    ScriptedInput::PointerUp();
    Frame();
    for (Vector2 launch : InterfacePoints("Launch")) PressAndRelease(launch);
  }

  void PressAndRelease(Vector2 at) {
    ScriptedInput::PointerDown(at);
    Frame();
    ScriptedInput::PointerUp();
    Frame();
  }
  void Drag() {
    Vector2 p = AnyPoint();
    ScriptedInput::PointerDown(p);
    Frame();
    for (int i = Below(40); i >= 0; --i) {
      // Mostly small steps, as a finger moves; now and then a jump, or none.
      const float reach = Below(10) == 0 ? 400.0f : (Below(8) == 0 ? 0.0f : 25.0f);
      p = p + Vector2{std::uniform_real_distribution<float>(-reach, reach)(rng),
                      std::uniform_real_distribution<float>(-reach, reach)(rng)};
      ScriptedInput::PointerMove(p);
      Frame();
    }
    if (Below(6) != 0) ScriptedInput::PointerUp();  // a press left held, now and then
    Frame();
  }
  void ChangeScene() {
    scene = kScenes[Below(static_cast<int>(std::size(kScenes)))];
    ASSERT_TRUE(engine->LoadSceneNow(scene)) << "scene " << scene;
    Frame();
  }

  // One random thing a player does.
  void Act() {
    static const char* const kKeys[] = {"Escape", "Space", "Return",    "Left", "Right",
                                        "Up",     "Down",  "Backspace", "A",    "F11"};
    const int roll = Below(100);
    if (roll < 4) {
      ChangeScene();
    } else if (roll < 10) {
      DrawAndLaunch();
    } else if (roll < 40) {
      const std::vector<Vector2> points = InterfacePoints();
      interfacePresses += !points.empty();
      if (!points.empty())
        PressAndRelease(points[static_cast<std::size_t>(Below(static_cast<int>(points.size())))]);
    } else if (roll < 65) {
      Drag();
    } else if (roll < 72) {
      PressAndRelease(AnyPoint());
    } else if (roll < 80) {
      ScriptedInput::Key(kKeys[Below(10)]);
      Frame();
    } else if (roll < 84) {
      ScriptedInput::Scroll(std::uniform_real_distribution<float>(-5.0f, 5.0f)(rng));
      Frame();
    } else if (roll < 87) {
      ScriptedInput::Text(Below(2) ? "car 7" : "\xC3\xA4\xE2\x82\xAC|/..");
      Frame();
    } else {
      Frames(1 + Below(Below(5) == 0 ? 600 : 60));  // watching the car run
    }
  }

  std::mt19937 rng;
  int scene = 5;
  long frames = 0;
  double slowest = 0.0;
  long slowestFrame = 0;
  int slowestScene = 0;
  std::map<int, long> framesIn;
  int interfacePresses = 0;
};

TEST_F(MonkeyTest, RandomPlayAcrossEverySceneKeepsFramesShortAndMemoryFlat) {
  const long seed = EnvNumber("KRAYLO_MONKEY_SEED", 1);
  const long seconds = EnvNumber("KRAYLO_MONKEY_SECONDS", 300);
  const long total = seconds * 60;
  rng.seed(static_cast<std::uint32_t>(seed));
  platform::Random::InitState(static_cast<std::uint32_t>(seed));

  // A broken scene promise stops a debug build at once; counted instead, it
  // fails the test in both builds, with the seed that repeats it.
  const platform::SceneCheck::Tolerate promises;
  // Every scene once before the memory is first measured.
  long warm = 0;
  for (int s : kScenes) {
    scene = s;
    ASSERT_TRUE(engine->LoadSceneNow(s)) << "scene " << s;
    Frames(30);
    warm = std::max(warm, LiveHeapMb());
  }
  long highest = warm;
  while (frames < total && !HasFatalFailure()) {
    Act();
    highest = std::max(highest, LiveHeapMb());
  }
  ScriptedInput::PointerUp();
  Frames(2);

  std::cout << "monkey: seed " << seed << ", " << frames << " frames (" << frames / 60
            << " simulated s), slowest frame " << slowest * 1000.0 << " ms (frame " << slowestFrame
            << ", scene " << slowestScene << "); live heap " << warm
            << " MB at most in the warm-up, " << highest << " MB at most in the run, "
            << LiveHeapMb() << " MB at the end; resident " << ResidentMb()
            << " MB at the end, peak " << PeakMb() << " MB; " << interfacePresses
            << " presses on interface objects, "
            << game::StoredPreferences::GetInt(game::StoredPreferences::kPlayCount)
            << " launches; frames by scene:";
  for (const auto& [s, n] : framesIn) std::cout << " " << s << ": " << n;
  std::cout << "\n";
  RecordProperty("slowest_frame_ms", static_cast<int>(slowest * 1000.0));
  RecordProperty("peak_mb", static_cast<int>(PeakMb()));
  EXPECT_EQ(promises.count(), 0) << "scene checks broken in the run of seed " << seed;
  EXPECT_LE(slowest, kFrameBoundSeconds) << "frame " << slowestFrame << " of seed " << seed;
  EXPECT_LE(highest - warm, kGrowthBoundMb) << "the memory grew during the run of seed " << seed;
}

}  // namespace
