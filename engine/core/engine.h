#pragma once
// The running engine: world, scheduler, time and the subsystems plugged into the frame loop.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace torvu {

class Engine;

// A piece of the engine with its own place in the frame loop.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void OnFrameStart() {}
  virtual void OnFixedStep() {}          // after the components' FixedUpdate
  virtual void OnLateFrame() {}          // after LateUpdate: layout, drawing
  virtual void OnEndOfFrame() {}         // after destruction: scene switches
  virtual void OnCommit() {}             // last of all: storing the frame's changes
  virtual void OnQuit() {}
};

class Engine {
 public:
  // The newest engine becomes current until it is destroyed.
  explicit Engine(std::uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool HasCurrent();

  // One frame that took `frameSeconds` of real time.
  void Step(double frameSeconds);
  // Ends the run: subsystems store what they hold.
  void Quit();

  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  TimeState& time() { return time_; }
  std::uint64_t& randomState() { return randomState_; }

  // The subsystem of type T, created on first use.
  template <class T>
  T& Use() {
    for (auto& entry : subsystems_)
      if (entry.type == typeid(T)) return static_cast<T&>(*entry.system);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    subsystems_.push_back({typeid(T), std::move(system)});
    return ref;
  }
  template <class T>
  T* Find() {
    for (auto& entry : subsystems_)
      if (entry.type == typeid(T)) return static_cast<T*>(entry.system.get());
    return nullptr;
  }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Subsystem> system;
  };
  template <class Call>
  void ForEachSubsystem(Call call);

  TimeState time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::uint64_t randomState_;
  std::vector<Entry> subsystems_;
  Engine* previous_;
  bool quit_ = false;
};

}  // namespace torvu
