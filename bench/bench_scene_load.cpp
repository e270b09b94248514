// Loading and activating a scene file of 1,000 objects, against parsing the
// same file as plain JSON: the difference is the cost of building the objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"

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

TORVU_COMPONENT(BenchSpin) {}
TORVU_COMPONENT(BenchLink) {}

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

// Both of the above in one run, turn about, so that the machine's state is the
// same for each: reports the load's time over the plain parse's as `ratio`.
void LoadAgainstParse(benchmark::State& state) {
  BenchAssets assets(static_cast<int>(state.range(0)));
  Engine engine;
  using Clock = std::chrono::steady_clock;
  Clock::duration parsing{}, loading{};
  for (auto _ : state) {
    const auto start = Clock::now();
    nlohmann::json document = nlohmann::json::parse(ReadFile(assets.scene()), nullptr, true, true);
    benchmark::DoNotOptimize(document);
    document = nullptr;
    const auto parsed = Clock::now();
    SceneManager::LoadScene("Bench");
    engine.Step(1.0 / 60);
    loading += Clock::now() - parsed;
    parsing += parsed - start;
  }
  if (!SceneManager::Get().lastSceneErrors().empty()) state.SkipWithError(SceneManager::Get().lastSceneErrors()[0].c_str());
  const double n = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parsing).count() / n;
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(loading) / std::chrono::duration<double>(parsing);
}
BENCHMARK(LoadAgainstParse)->Arg(1000)->Unit(benchmark::kMillisecond);

// The game's own main-menu scene, loaded and activated against parsing its
// file as plain JSON, turn about as above. Its screens are templates of their
// own (assets/prefabs/menu), which the load reads too.
void MenuLoadAgainstParse(benchmark::State& state) {
  const std::filesystem::path assetsRoot = std::filesystem::path(TORVU_SOURCE_DIR) / "assets";
  std::string pattern = (std::filesystem::temp_directory_path() / "torvu-bench-XXXXXX").string();
  const std::filesystem::path data = ::mkdtemp(pattern.data()) ? pattern : std::string();
  Assets::SetRoot(assetsRoot);
  DataFolder::SetPath(data);
  Network::SetOverride(true);
  {
    Engine engine;
    using Clock = std::chrono::steady_clock;
    Clock::duration parsing{}, loading{};
    for (auto _ : state) {
      const auto start = Clock::now();
      nlohmann::json document = nlohmann::json::parse(ReadFile(assetsRoot / "scenes/Menu.json"), nullptr, true, true);
      benchmark::DoNotOptimize(document);
      document = nullptr;
      const auto parsed = Clock::now();
      SceneManager::LoadScene("Menu");
      engine.Step(1.0 / 60);
      loading += Clock::now() - parsed;
      parsing += parsed - start;
    }
    if (!SceneManager::Get().lastSceneErrors().empty())
      state.SkipWithError(SceneManager::Get().lastSceneErrors()[0].c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parsing).count() / n;
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loading).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(loading) / std::chrono::duration<double>(parsing);
  }
  Network::SetOverride(std::nullopt);
  DataFolder::ResetForTests();
  Assets::SetRoot({});
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}
BENCHMARK(MenuLoadAgainstParse)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
