// Cost of committing a frame's preference writes: 0, 1, 10 or 100 writes per
// frame, then CommitFrame, on a store in a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/preference_store.h"

namespace {

// Owns the folder and the store in it, so every benchmark run starts on its own database and
// leaves nothing behind.
class TemporaryStore {
 public:
  TemporaryStore() {
    // mkdtemp overwrites the X's in place, so the pattern must be a mutable string; afterwards it
    // holds the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    store_.Open(folder_ / "prefs.sqlite");
  }
  ~TemporaryStore() {
    // Close first, so the database file is not deleted while the store still has it open.
    store_.Close();
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  torvu::PreferenceStore& store() { return store_; }

 private:
  std::filesystem::path folder_;
  torvu::PreferenceStore store_;
};

void WritesPerFrameCommitted(benchmark::State& state) {
  TemporaryStore temporary;
  torvu::PreferenceStore& store = temporary.store();
  if (!store.IsOpen()) {
    state.SkipWithError("cannot open the preference store");
    return;
  }
  std::vector<std::string> keys;
  // Built outside the timed loop, so string building is not counted as write cost.
  for (int i = 0; i < state.range(0); ++i) keys.push_back("UnlockHorse" + std::to_string(i));
  std::int32_t value = 0;
  for (auto _ : state) {
    // Changes each iteration, so no frame rewrites the value the frame before it stored.
    ++value;
    for (const auto& key : keys) store.SetInt(key, value);
    benchmark::DoNotOptimize(store.CommitFrame());
  }
  // With the argument 0 this is zero items, so the frames rate below is the figure to read there.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WritesPerFrameCommitted)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A purchase: read, add and deduct, the way the game's counters change.
void PurchaseFrameCommitted(benchmark::State& state) {
  TemporaryStore temporary;
  torvu::PreferenceStore& store = temporary.store();
  store.SetInt("Cash", 1'000'000);
  store.CommitFrame();
  for (auto _ : state) {
    store.SetInt("GrenadeCount", store.GetInt("GrenadeCount") + 1);
    store.SetInt("Cash", store.GetInt("Cash") - 1);
    benchmark::DoNotOptimize(store.CommitFrame());
  }
}
BENCHMARK(PurchaseFrameCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
