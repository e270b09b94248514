#pragma once
// The running engine: world, scheduler, time and the subsystems plugged into the frame loop.
#include <concepts>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/run_values.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace torvu {

class Engine;

// Where a subsystem's hooks run among the others': each hook of the frame goes
// through the subsystems in this order, and by the order they came into use
// within one phase.
enum class FramePhase { Input, Game, Physics, Animation, Audio, Late, Render };

// A piece of the engine with its own place in the frame loop. Each kind says
// where, as `static constexpr FramePhase kPhase`.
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

template <class T>
concept PhasedSubsystem = std::derived_from<T, Subsystem> && requires {
  { T::kPhase } -> std::convertible_to<FramePhase>;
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
  // The run's random streams (engine/core/random.h), seeded from the engine's seed.
  RandomStates& randomStates() { return randomStates_; }
  // What this run holds that no other run may see (see run_values.h).
  RunValues& runValues() { return runValues_; }

  // The subsystem of type T, created on first use. One brought into use
  // during a hook joins that hook at its phase if the phase is still ahead.
  template <PhasedSubsystem T>
  T& Use() {
    if (T* found = Find<T>()) return *found;
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    Add({typeid(T), T::kPhase, ++lastSerial_, std::move(system)});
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
    FramePhase phase;
    std::uint64_t serial;  // the order of coming into use
    std::unique_ptr<Subsystem> system;
  };
  void Add(Entry entry);
  template <class Call>
  void ForEachSubsystem(Call call);

  TimeState time_;
  RunValues runValues_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  RandomStates randomStates_;
  std::vector<Entry> subsystems_;  // by phase, then serial
  std::uint64_t lastSerial_ = 0;
  Engine* previous_;
  bool quit_ = false;
};

}  // namespace torvu
