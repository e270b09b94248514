// Cost of committing a frame's preference writes: 0, 1, 10 or 100 writes per
// frame, then CommitFrame, on a store in a temporary data folder. And the
// cost of opening a store damaged by something else than the game.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/preference_keys.h"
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

// A store file that something else than the game filled: a player name of
// 200 MB among 300,000 keys the game does not know, and the player's cash.
class DamagedStoreFile {
 public:
  static constexpr long long kNameBytes = 200LL * 1024 * 1024;
  static constexpr int kUnknownKeys = 300'000;

  DamagedStoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    sqlite3* db = nullptr;
    sqlite3_open(pristine().c_str(), &db);
    const std::string fill =
        "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kUnknownKeys - 1) +
        ") INSERT INTO preferences SELECT 'Unknown' || i, i FROM n;"
        "INSERT INTO preferences VALUES ('Cash', 1690), ('FirstRunTorvu', 3),"
        " ('PlayerName', printf('%." + std::to_string(kNameBytes) + "c', 'a'));";
    ok_ = sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
  }
  ~DamagedStoreFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return ok_; }
  // A fresh damaged store to open: opening one mends it.
  std::filesystem::path FreshCopy() const {
    std::error_code ignored;
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file().string() + end, ignored);
    std::filesystem::copy_file(pristine(), file(), ignored);
    return file();
  }

 private:
  std::filesystem::path pristine() const { return folder_ / "damaged.sqlite"; }
  std::filesystem::path file() const { return folder_ / "prefs.sqlite"; }

  std::filesystem::path folder_;
  bool ok_ = false;
};

const DamagedStoreFile& DamagedStore() {
  static const DamagedStoreFile file;
  return file;
}

// Runs `open` on fresh copies of the damaged store; reports SQLite's peak heap.
template <class Open>
void OpenEachCopy(benchmark::State& state, Open open) {
  if (!DamagedStore().ok()) {
    state.SkipWithError("cannot make the damaged store");
    return;
  }
  sqlite3_int64 peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path file = DamagedStore().FreshCopy();
    sqlite3_memory_highwater(1);
    state.ResumeTiming();
    open(file);
    state.PauseTiming();
    peak = std::max(peak, sqlite3_memory_highwater(0));
    state.ResumeTiming();
  }
  state.counters["sqlite_peak_MB"] = static_cast<double>(peak) / (1024 * 1024);
}

// The game's start on the damaged store: the known keys read, the name too
// long to read replaced, the file written anew.
void OpenDamagedStore(benchmark::State& state) {
  OpenEachCopy(state, [](const std::filesystem::path& file) {
    torvu::PreferenceStore store;
    benchmark::DoNotOptimize(store.Open(file, torvu::PreferenceKeys::Registered()));
    benchmark::DoNotOptimize(store.GetInt("Cash"));
  });
}
BENCHMARK(OpenDamagedStore)->Iterations(3)->Unit(benchmark::kMillisecond);

// The floor: the same work with SQLite alone, for three known keys: the
// check, a scan that reads only those keys, the name replaced unread and the
// file written anew.
void OpenDamagedStoreWithSqliteAlone(benchmark::State& state) {
  OpenEachCopy(state, [](const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 64 * 1024);
    sqlite3_exec(db, "PRAGMA quick_check; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM preferences WHERE +key IN ('Cash', 'FirstRunTorvu') ORDER BY key",
                       -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(select, 1));
    sqlite3_finalize(select);
    sqlite3_exec(db, "PRAGMA secure_delete = FAST; UPDATE preferences SET value = '' WHERE +key = 'PlayerName';"
                 "PRAGMA secure_delete = ON; VACUUM", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
}
BENCHMARK(OpenDamagedStoreWithSqliteAlone)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
