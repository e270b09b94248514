#pragma once
// Runs the routines and delayed calls of components.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace torvu {

class Component;
struct TimeState;

class Scheduler {
 public:
  explicit Scheduler(const TimeState& time) : time_(time) {}
  ~Scheduler();

  RoutineId Start(Component* owner, Routine routine);
  // Runs `inner` now as the child of the routine being resumed; false when it
  // finished at once, otherwise the outer routine waits for it.
  bool StartChild(Routine::Handle inner, RoutineWait& outerWait);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t RoutineCount() const;

  void AddInvoke(Component* owner, std::string key, std::function<void()> call, double delay, double repeatRate);
  void CancelInvoke(const Component* owner, const std::string* key);
  bool IsInvoking(const Component* owner, const std::string& key) const;

  // The frame's routine phase: routines waiting for time, a frame, a condition
  // or an operation, then delayed calls that are due.
  void RunFramePhase();
  // After each fixed step: routines waiting for it.
  void RunFixedPhase();
  bool InFixedPhase() const { return inFixedPhase_; }

  static Scheduler* Current();

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    std::shared_ptr<Lifeline> ownerLife;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct Invocation {
    Component* owner;
    std::shared_ptr<Lifeline> ownerLife;
    std::string key;
    std::function<void()> call;
    double due;
    double repeatRate;
    bool cancelled = false;
  };

  bool IsDue(const RoutineWait& wait, bool fixedPhase) const;
  // IsDue for the routine at `index`; a condition or operation that throws stops it instead.
  bool WaitIsOver(std::size_t index, bool fixedPhase);
  void ResumeDue(bool fixedPhase);
  void Resume(std::size_t index);
  void ResumeWaitingFor(RoutineId child);
  void Finish(Entry& entry);
  void Compact();
  RoutineId Add(Component* owner, Routine::Handle handle);
  Entry* FindEntry(RoutineId id);
  bool OnStack(RoutineId id) const;

  const TimeState& time_;
  std::vector<Entry> entries_;
  std::vector<Invocation> invocations_;
  RoutineId lastId_ = 0;
  std::vector<RoutineId> stack_;  // routines being resumed, innermost last
  bool inFixedPhase_ = false;
};

}  // namespace torvu
