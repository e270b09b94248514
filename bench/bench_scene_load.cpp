// Loading and activating scenes against parsing the files they read as plain
// JSON: the difference is the cost of building the objects. A scene file of
// 1,000 objects made here; then each of the game's own scenes loaded cold, as
// a player's first load gets it (no template read yet), against parsing every
// file that load reads; and each gameplay scene against the same load without
// its navigation mesh. Loads and parses are timed apart, in rounds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"

namespace torvu {

class BenchSpin : public Component {
 public:
  float speed = 0;
  Vector3 axis;
  std::string label;
  void VisitFields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("axis", axis);
    v.Field("label", label);
  }
};

class BenchLink : public Component {
 public:
  Ref<BenchSpin> target;
  int count = 0;
  void VisitFields(FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("count", count);
  }
};

// Stands in for the navigation surface where the load is measured without navigation.
class BenchNoNavigation : public Component {
 public:
  NavMeshBuildSettings settings;
  void VisitFields(FieldVisitor& v) override { settings.VisitFields(v); }
};

TORVU_COMPONENT(BenchSpin) {}
TORVU_COMPONENT(BenchLink) {}
TORVU_COMPONENT(BenchNoNavigation) {}

namespace {

// `roots` objects with `perRoot` children each; every object spins, every
// other one also links to the spinner of the object before it.
std::string SceneText(int roots, int perRoot) {
  std::ostringstream text;
  text << "{ \"objects\": [\n";
  int n = 0;
  auto object = [&](const std::string& indent) {
    const int id = n++;
    text << indent << "{ \"id\": \"o" << id << "\", \"name\": \"Object" << id << "\", \"position\": [" << id
         << ", 0, 1], \"components\": [ { \"type\": \"BenchSpin\", \"fields\": { \"speed\": " << id * 0.5
         << ", \"axis\": [0, 1, 0], \"label\": \"spinner " << id << "\" } }";
    if (id % 2 == 1)
      text << ", { \"type\": \"BenchLink\", \"fields\": { \"target\": {\"ref\": \"o" << id - 1 << "\"}, \"count\": " << id
           << " } }";
    text << " ]";
  };
  for (int r = 0; r < roots; ++r) {
    object("  ");
    text << ", \"children\": [\n";
    for (int c = 0; c < perRoot; ++c) {
      object("    ");
      text << " }" << (c + 1 < perRoot ? ",\n" : "\n");
    }
    text << "  ] }" << (r + 1 < roots ? ",\n" : "\n");
  }
  text << "] }\n";
  return text.str();
}

// A scratch assets folder holding the scene, a second scene to switch from, and a template.
class BenchAssets {
 public:
  explicit BenchAssets(int objects) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path() / "torvu-bench";
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    std::ofstream(root_ / "scenes/Bench.json") << SceneText(10, objects / 10 - 1);
    std::ofstream(root_ / "scenes/Other.json") << R"({ "objects": [ { "name": "Other" } ] })";
    std::ofstream(root_ / "prefabs/Squad.json") << SceneText(1, 99);
    Assets::SetRoot(root_);
  }
  ~BenchAssets() {
    Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path scene() const { return root_ / "scenes/Bench.json"; }

 private:
  std::filesystem::path root_;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ParseSceneAsPlainJson(benchmark::State& state) {
  BenchAssets assets(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(ReadFile(assets.scene()), nullptr, true, true);
    benchmark::DoNotOptimize(document);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseSceneAsPlainJson)->Arg(1000)->Unit(benchmark::kMillisecond);

// Each iteration: read, parse, build and wake the scene at the end of a frame,
// destroying the copy that the iteration before built.
void LoadAndActivateScene(benchmark::State& state) {
  BenchAssets assets(static_cast<int>(state.range(0)));
  Engine engine;
  for (auto _ : state) {
    SceneManager::LoadScene("Bench");
    engine.Step(1.0 / 60);
  }
  if (!SceneManager::Get().lastSceneErrors().empty()) state.SkipWithError(SceneManager::Get().lastSceneErrors()[0].c_str());
  if (engine.world().ObjectCount() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong object count");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadAndActivateScene)->Arg(1000)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5, kRunsPerRound = 4;
constexpr int kFramesToActivate = 1, kFramesToStartALevel = 3;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs `first` and `second` in rounds, each `kRunsPerRound` times in a row, so
// that neither warms the caches for the other; the medians of their seconds.
template <class First, class Second>
std::pair<double, double> TimedApart(First first, Second second) {
  std::vector<double> a, b;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kRunsPerRound; ++i) a.push_back(first());
    for (int i = 0; i < kRunsPerRound; ++i) b.push_back(second());
  }
  return {Median(a), Median(b)};
}

template <class Work>
double Seconds(Work work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::pair<double, double> loadAndFloor, const char* floorName) {
  state.counters["load_ms"] = loadAndFloor.first * 1e3;
  state.counters[floorName] = loadAndFloor.second * 1e3;
  state.counters["ratio"] = loadAndFloor.first / loadAndFloor.second;
}

// The 1,000-object scene loaded again and again (its file read each time),
// against parsing its file.
void LoadAgainstParse(benchmark::State& state) {
  BenchAssets assets(static_cast<int>(state.range(0)));
  Engine engine;
  std::pair<double, double> medians;
  for (auto _ : state) {
    medians = TimedApart(
        [&] {
          return Seconds([&] {
            SceneManager::LoadScene("Bench");
            engine.Step(1.0 / 60);
          });
        },
        [&] {
          return Seconds([&] {
            nlohmann::json document = nlohmann::json::parse(ReadFile(assets.scene()), nullptr, true, true);
            benchmark::DoNotOptimize(document);
          });
        });
    state.SetIterationTime(medians.first);
  }
  if (!SceneManager::Get().lastSceneErrors().empty()) state.SkipWithError(SceneManager::Get().lastSceneErrors()[0].c_str());
  Report(state, medians, "parse_ms");
}
BENCHMARK(LoadAgainstParse)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the player chose before a scene loads: the mode, and the story level
// (the watchtower, story level 4, in the first story).
void ChooseForScene(const std::string& scene) {
  if (scene == "StoryOne_Levels") {
    PlayerPrefsManager::SetMode(Constants::Mode::StoryOne);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
  } else if (scene == "StoryTwo_Levels") {
    PlayerPrefsManager::SetMode(Constants::Mode::StoryTwo);
  } else if (scene == "DefendTheBase") {
    PlayerPrefsManager::SetMode(Constants::Mode::DefendTheBase);
  } else if (scene == "ZombieMode") {
    PlayerPrefsManager::SetMode(Constants::Mode::ZombieRush);
  }
}

// The game's own assets, a scratch data folder with the player's choice for
// `scene`, and the meshes of its levels, built once by a first load as a
// player's first visit to a level builds them.
class GameAssets {
 public:
  GameAssets(std::filesystem::path assets, const std::string& scene) : assets_(std::move(assets)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
    data_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
    Assets::SetRoot(assets_);
    DataFolder::SetPath(data_);
    {
      Engine engine;  // its preference store commits as it closes
      PlayerPrefs::Open(data_);
      ChooseForScene(scene);
    }
    Network::SetOverride(true);
    // TORVU_BENCH_BUILD_MESHES=1 builds every level's mesh at every load, as the game did before it kept them.
    if (!std::getenv("TORVU_BENCH_BUILD_MESHES")) NavMesh::KeepBuiltMeshesIn(data_ / "navigation");
  }
  ~GameAssets() {
    NavMesh::KeepBuiltMeshesIn({});
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
    Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

 private:
  std::filesystem::path assets_, data_;
};

std::filesystem::path GameAssetsFolder() { return std::filesystem::path(TORVU_SOURCE_DIR) / "assets"; }

struct Read {
  std::filesystem::path file;
  std::size_t most;
  bool operator<(const Read& other) const { return file < other.file; }
};

// The engine a player's process runs, its subsystems alive, with nothing loaded.
class RunningGame {
 public:
  RunningGame() { PlayerPrefs::Open(DataFolder::Path()); }
  // From no template read and no object in the world to the end of the
  // `frames`th frame: at the end of the first the scene is built and woken,
  // in the second its objects start, in the third a level that its loader
  // switches on. `reads`, when given, gets the files the load read, each once.
  double ColdLoad(const std::string& scene, int frames, std::set<Read>* reads = nullptr) {
    for (GameObject* root : engine_.world().RootObjects()) engine_.world().DestroyImmediate(root);
    engine_.Step(1.0 / 60);
    Assets::ClearCache();
    if (reads)
      AssetFiles::WatchReads([reads](const std::string& path, std::size_t most) { reads->insert({path, most}); });
    const double seconds = Seconds([&] {
      SceneManager::LoadScene(scene);
      for (int frame = 0; frame < frames; ++frame) engine_.Step(1.0 / 60);
    });
    AssetFiles::WatchReads({});
    return seconds;
  }

 private:
  Engine engine_;
};

double ParseAll(const std::set<Read>& reads) {
  return Seconds([&] {
    for (const Read& read : reads) {
      std::string bytes;
      AssetFiles::Read(read.file.string(), &bytes, nullptr, read.most);
      if (read.file.extension() == ".json") {
        nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false, true);
        benchmark::DoNotOptimize(document);
      } else {
        benchmark::DoNotOptimize(bytes);
      }
    }
  });
}

// Each of the game's scenes loaded cold, read, built and woken, against
// parsing every file that load reads.
void ColdSceneLoadAgainstParse(benchmark::State& state, const std::string& scene) {
  GameAssets assets(GameAssetsFolder(), scene);
  RunningGame game;
  std::set<Read> reads;
  game.ColdLoad(scene, kFramesToActivate, &reads);
  std::pair<double, double> medians;
  for (auto _ : state) {
    medians = TimedApart([&] { return game.ColdLoad(scene, kFramesToActivate); }, [&] { return ParseAll(reads); });
    state.SetIterationTime(medians.first);
  }
  state.counters["files"] = static_cast<double>(reads.size());
  Report(state, medians, "parse_ms");
}

// A copy of the game's assets whose levels have no navigation: every surface
// that would build a mesh is a component that keeps the same fields and does nothing.
class AssetsWithoutNavigation {
 public:
  AssetsWithoutNavigation() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) / "assets" : std::filesystem::path();
    std::filesystem::copy(GameAssetsFolder(), root_, std::filesystem::copy_options::recursive);
    const std::regex surface(R"("type"\s*:\s*"NavMeshSurface")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
      if (entry.path().extension() == ".json") {
        const std::string text = ReadFile(entry.path());
        std::ofstream(entry.path(), std::ios::trunc) << std::regex_replace(text, surface, R"("type": "BenchNoNavigation")");
      }
  }
  ~AssetsWithoutNavigation() {
    std::error_code ignored;
    std::filesystem::remove_all(root_.parent_path(), ignored);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Each gameplay scene loaded cold with its kept navigation mesh, against the
// same load with no navigation at all.
void GameplayLoadAgainstNoNavigation(benchmark::State& state, const std::string& scene) {
  AssetsWithoutNavigation withoutNavigation;
  std::pair<double, double> medians;
  for (auto _ : state) {
    std::vector<double> with, without;
    for (int round = 0; round < kRounds; ++round) {
      {
        GameAssets assets(GameAssetsFolder(), scene);
        RunningGame game;
        game.ColdLoad(scene, kFramesToStartALevel);  // the level's first visit builds and keeps its mesh
        for (int i = 0; i < kRunsPerRound; ++i) with.push_back(game.ColdLoad(scene, kFramesToStartALevel));
      }
      GameAssets assets(withoutNavigation.root(), scene);
      RunningGame game;
      for (int i = 0; i < kRunsPerRound; ++i) without.push_back(game.ColdLoad(scene, kFramesToStartALevel));
    }
    medians = {Median(with), Median(without)};
    state.SetIterationTime(medians.first);
  }
  Report(state, medians, "no_navigation_ms");
}

void RegisterGameScenes() {
  for (const char* scene : {"Splash", "Menu", "SelectionScreens", "StoryOne_Levels", "StoryTwo_Levels", "DefendTheBase",
                            "ZombieMode", "Arena", "Sandbox"})
    benchmark::RegisterBenchmark(("ColdSceneLoadAgainstParse/" + std::string(scene)).c_str(), ColdSceneLoadAgainstParse,
                                 std::string(scene))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (const char* scene : {"StoryOne_Levels", "StoryTwo_Levels", "DefendTheBase", "ZombieMode", "Arena", "Sandbox"})
    benchmark::RegisterBenchmark(("GameplayLoadAgainstNoNavigation/" + std::string(scene)).c_str(),
                                 GameplayLoadAgainstNoNavigation, std::string(scene))
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// A template of 100 objects copied and woken, then destroyed again.
void InstantiateTemplate(benchmark::State& state) {
  BenchAssets assets(1000);
  Engine engine;
  Asset<Prefab> squad = Assets::Load<Prefab>("prefabs/Squad.json");
  for (auto _ : state) engine.world().DestroyImmediate(Instantiate(squad));
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// A live tree of 100 objects copied through its fields and woken, then destroyed again.
void CopyLiveTree(benchmark::State& state) {
  BenchAssets assets(1000);
  Engine engine;
  GameObject* original = Instantiate(Assets::Load<Prefab>("prefabs/Squad.json"));
  for (auto _ : state) engine.world().DestroyImmediate(Instantiate(*original));
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CopyLiveTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvu

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  torvu::RegisterGameScenes();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
