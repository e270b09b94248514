// The cost of the headless frame loop with many active objects, each with one
// trivial component, against a bare loop of the same virtual calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

class Spinner : public torvu::Component {
 public:
  float angle = 0;
  void Update() override { angle += torvu::Time::deltaTime(); }
};

std::vector<Spinner*> MakeSpinners(int count) {
  std::vector<Spinner*> spinners;
  for (int i = 0; i < count; ++i) spinners.push_back(torvu::GameObject::Create("spinner")->AddComponent<Spinner>());
  return spinners;
}

void HeadlessFrames(benchmark::State& state) {
  torvu::Engine engine;
  MakeSpinners(static_cast<int>(state.range(0)));
  engine.Step(1.0 / 60);  // starts everything
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of the engine and one pass of a plain loop calling Update on the
// same components, timed in turn; the frame is the reported time, and
// `ratio` is what the engine's frame costs per object over the plain loop.
void FrameAgainstBareLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  torvu::Engine engine;
  const std::vector<Spinner*> spinners = MakeSpinners(static_cast<int>(state.range(0)));
  engine.Step(1.0 / 60);
  double frameSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step(1.0 / 60);
    const auto stepped = Clock::now();
    for (Spinner* spinner : spinners) spinner->Update();
    benchmark::ClobberMemory();
    const auto looped = Clock::now();
    const double frame = std::chrono::duration<double>(stepped - start).count();
    frameSeconds += frame;
    bareSeconds += std::chrono::duration<double>(looped - stepped).count();
    state.SetIterationTime(frame);
  }
  const auto perIteration = static_cast<double>(state.iterations());
  state.counters["bare_us"] = bareSeconds / perIteration * 1e6;
  state.counters["ratio"] = frameSeconds / bareSeconds;
}
BENCHMARK(FrameAgainstBareLoop)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
