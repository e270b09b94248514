#include "engine/core/engine.h"

#include <cstdio>
#include <cstdlib>

namespace torvu {

namespace {
Engine* current = nullptr;
}

Engine::Engine(std::uint64_t seed)
    : scheduler_(std::make_unique<Scheduler>(time_)),
      world_(std::make_unique<World>(*scheduler_, time_)),
      randomState_(seed),
      previous_(current) {
  current = this;
}

Engine::~Engine() {
  Quit();
  // Objects go before the subsystems they may call into; their OnDestroy runs.
  world_->DestroyAll();
  world_.reset();
  while (!subsystems_.empty()) subsystems_.pop_back();
  scheduler_.reset();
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

template <class Call>
void Engine::ForEachSubsystem(Call call) {
  // By index: a subsystem may bring another into use.
  for (std::size_t i = 0; i < subsystems_.size(); ++i) call(*subsystems_[i].system);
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
