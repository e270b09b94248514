#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace torvu {

namespace {
Engine* current = nullptr;
}

Engine::Engine(std::uint64_t seed)
    : scheduler_(std::make_unique<Scheduler>(time_)),
      world_(std::make_unique<World>(*scheduler_, time_)),
      randomStates_(RandomStates::FromSeed(seed)),
      previous_(current) {
  current = this;
}

Engine::~Engine() {
  Quit();
  // Objects go before the subsystems they may call into; their OnDestroy runs.
  world_->DestroyAll();
  world_.reset();
  // Newest first: a subsystem may hold on to the ones it brought into use.
  std::sort(subsystems_.begin(), subsystems_.end(),
            [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
  while (!subsystems_.empty()) subsystems_.pop_back();
  scheduler_.reset();
  // Last: the objects' OnDisable and OnDestroy above still reach the run's buses and instances.
  runValues_.Clear();
  current = previous_;
}

Engine& Engine::Get() {
  if (!current) {
    std::fputs("torvu: no engine is running\n", stderr);
    std::abort();
  }
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

RunValues* CurrentRunValues() { return current ? &current->runValues() : nullptr; }

RunValues& RequireCurrentRunValues() { return Engine::Get().runValues(); }

namespace {
template <class E>
bool RunsBefore(const E& a, const E& b) {
  return a.phase != b.phase ? a.phase < b.phase : a.serial < b.serial;
}
}  // namespace

void Engine::Add(Entry entry) {
  auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), entry, RunsBefore<Entry>);
  subsystems_.insert(at, std::move(entry));
}

template <class Call>
void Engine::ForEachSubsystem(Call call) {
  // A call may bring another subsystem into use: after each, go on from the
  // place of the one just called, which may have moved.
  for (std::size_t i = 0; i < subsystems_.size();) {
    const Entry done{subsystems_[i].type, subsystems_[i].phase, subsystems_[i].serial, nullptr};
    call(*subsystems_[i].system);
    i = std::upper_bound(subsystems_.begin(), subsystems_.end(), done, RunsBefore<Entry>) - subsystems_.begin();
  }
}

void Engine::Step(double frameSeconds) {
  time_.BeginFrame(frameSeconds);
  ForEachSubsystem([](Subsystem& s) { s.OnFrameStart(); });
  world_->RunPendingStarts();
  while (time_.NextFixedStep()) {
    time_.inFixedTimeStep = true;
    world_->RunPendingStarts();
    world_->FixedUpdate();
    ForEachSubsystem([](Subsystem& s) { s.OnFixedStep(); });
    scheduler_->RunFixedPhase();
    time_.inFixedTimeStep = false;
  }
  world_->RunPendingStarts();
  world_->Update();
  scheduler_->RunFramePhase();
  world_->LateUpdate();
  ForEachSubsystem([](Subsystem& s) { s.OnLateFrame(); });
  world_->FlushDestroyed();
  ForEachSubsystem([](Subsystem& s) { s.OnEndOfFrame(); });
  world_->FlushDestroyed();
  ForEachSubsystem([](Subsystem& s) { s.OnCommit(); });
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  ForEachSubsystem([](Subsystem& s) { s.OnQuit(); });
}

}  // namespace torvu
