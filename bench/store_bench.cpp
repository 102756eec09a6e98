// Store figures: what one write costs the frame that makes it, on a real
// file. A changed value is one commit; the same value again is a read only;
// an event is a batch of a payment and what it pays for. The target is that
// a frame that writes stays well under its 16 ms: a change in the tens of
// microseconds, not the milliseconds four syncs per commit used to cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/debug.h"
#include "platform/storage/key_value_store.h"

namespace {

using platform::KeyValueStore;

class StoreFile {
 public:
  StoreFile() {
    platform::Debug::SetQuiet(true);
    dir_ = std::filesystem::temp_directory_path() /
           ("kraylo-store-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store = KeyValueStore::Open(dir_ / "prefs.sqlite");
  }
  ~StoreFile() {
    store.reset();
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<KeyValueStore> store;

 private:
  std::filesystem::path dir_;
};

void BM_SetChangedValue(benchmark::State& state) {
  StoreFile f;
  int coins = 0;
  for (auto _ : state) f.store->SetInt("coins", ++coins);
}
BENCHMARK(BM_SetChangedValue)->Unit(benchmark::kMicrosecond);

void BM_SetUnchangedValue(benchmark::State& state) {
  StoreFile f;
  f.store->SetInt("tutorial", 1);
  for (auto _ : state) f.store->SetInt("tutorial", 1);
}
BENCHMARK(BM_SetUnchangedValue)->Unit(benchmark::kMicrosecond);

void BM_PurchaseBatch(benchmark::State& state) {
  StoreFile f;
  int coins = 1000000;
  for (auto _ : state) {
    f.store->Begin();
    f.store->SetInt("coins", --coins);
    f.store->SetString("color_3", "color_3");
    f.store->Commit();
  }
}
BENCHMARK(BM_PurchaseBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
