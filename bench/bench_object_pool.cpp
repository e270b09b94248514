// Taking objects from the pool and giving them back, against making the same
// objects from their template and destroying them. Each iteration is one
// frame of a busy fight: 32 objects out and back (or made and destroyed),
// then the frame's end, where destruction happens; the bare frame is measured
// alone to be taken off. Items are objects. The template is a small thrown
// thing: a trigger ball with a neck and a fuse, four objects in all.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "game/pool/object_pool.h"

namespace {

constexpr int kPerFrame = 32;
constexpr double kFrame = 1.0 / 60;
constexpr const char* kTemplate = R"({ "objects": [
  { "name": "FirePot", "components": [
      { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.3 } },
      { "type": "MeshRenderer", "fields": { "shape": "sphere", "color": [0.4, 0.3, 0.2, 1] } } ],
    "children": [
      { "name": "Neck", "position": [0, 0.3, 0], "scale": [0.2, 0.2, 0.2],
        "components": [ { "type": "MeshRenderer", "fields": { "shape": "cylinder" } } ] },
      { "name": "Fuse", "position": [0, 0.45, 0], "scale": [0.05, 0.2, 0.05],
        "components": [ { "type": "MeshRenderer", "fields": { "shape": "box", "color": [0.9, 0.8, 0.3, 1] } } ],
        "children": [ { "name": "Spark", "position": [0, 0.6, 0] } ] } ] } ] })";

// A scratch assets folder holding the template, and an engine to run it in.
struct Bench {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("torvu-bench-pool-" + std::to_string(::getpid()));
  torvu::Engine engine;
  torvu::Asset<torvu::Prefab> prefab;

  Bench() {
    std::filesystem::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs/FirePot.json") << kTemplate;
    torvu::Assets::SetRoot(root);
    prefab = torvu::Assets::Load<torvu::Prefab>("prefabs/FirePot.json");
  }
  ~Bench() {
    torvu::Assets::ClearCache();
    torvu::Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

void PoolTakeAndGiveBack(benchmark::State& state) {
  Bench bench;
  torvu::GameObject* holder = torvu::GameObject::Create("Pools");
  auto* pool = holder->AddComponent<torvu::ObjectPool>();
  pool->objectTemplates.push_back(bench.prefab);
  pool->amountToBuffer = {kPerFrame};
  bench.engine.Step(kFrame);
  const torvu::Vector3 at{1, 0, 2};
  torvu::GameObject* out[kPerFrame];
  for (auto _ : state) {
    for (torvu::GameObject*& pot : out) pot = pool->GetObjectForType("FirePot", true, at);
    for (torvu::GameObject* pot : out) pool->PoolObject(pot);
    bench.engine.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kPerFrame);
}
BENCHMARK(PoolTakeAndGiveBack)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroy(benchmark::State& state) {
  Bench bench;
  const torvu::Vector3 at{1, 0, 2};
  torvu::GameObject* out[kPerFrame];
  for (auto _ : state) {
    for (torvu::GameObject*& pot : out) pot = torvu::Instantiate(bench.prefab, at, torvu::Quaternion::identity());
    for (torvu::GameObject* pot : out) torvu::Destroy(pot);
    bench.engine.Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kPerFrame);
}
BENCHMARK(InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

// The frame alone, with the pool's copies asleep in it.
void BareFrame(benchmark::State& state) {
  Bench bench;
  torvu::GameObject* holder = torvu::GameObject::Create("Pools");
  auto* pool = holder->AddComponent<torvu::ObjectPool>();
  pool->objectTemplates.push_back(bench.prefab);
  pool->amountToBuffer = {kPerFrame};
  for (auto _ : state) bench.engine.Step(kFrame);
}
BENCHMARK(BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
