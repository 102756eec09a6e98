#pragma once
// What the fuzz targets share: the input as text, a check that stops the
// run with a message (libFuzzer keeps the input that did it), and a whole
// program run (the World fixture, outside any test) for the readers that
// only work inside a scene.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/workshop_scene_world.h"
#include "platform/core/scene.h"
#include "platform/storage/player_prefs.h"

namespace fuzzing {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of a reader: what it accepted is not what it says it
// gives. Aborting makes libFuzzer write the input out as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}
#define KRAYLO_FUZZ_CHECK(condition, what)     \
  do {                                         \
    if (!(condition)) ::fuzzing::Broken(what); \
  } while (false)

// The workshop scene as the game loads it, built once for the whole fuzzing
// run: loading a scene for every input would spend the run on building it.
// The store lives in memory, so an input's writes cost no disk syncs.
class ProgramRun : public testing_support::WorkshopSceneWorld {
 public:
  ProgramRun() {
    SetUp();
    platform::PlayerPrefs::UseInMemory();
    // The fixture left only the workshop in the list; every scene loads again.
    engine->SetSceneList(platform::SceneList::All());
  }
  ~ProgramRun() override { TearDown(); }
  void TestBody() override {}
  platform::Engine& Engine() { return *engine; }
  using World::Step;
};

}  // namespace fuzzing
