// Frames per second of the headless loop with many active objects, each with one trivial component.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

class Spinner : public torvu::Component {
 public:
  float angle = 0;
  void Update() override { angle += torvu::Time::deltaTime(); }
};

void HeadlessFrames(benchmark::State& state) {
  torvu::Engine engine;
  for (int i = 0; i < state.range(0); ++i) torvu::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Step(1.0 / 60);  // starts everything
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
