/*
 * Resumes coroutines and fires delayed calls in two passes, one for the frame and one for a fixed
 * step. A routine runs until it suspends, leaving in its promise a RoutineWait that later passes
 * test against the shared time counters. Running code may start more routines and move the
 * entries, so they are found again by id afterwards. The stack of ids being resumed decides
 * whether a stopped routine is destroyed now or once it suspends. Finished entries stay as empty
 * slots until Compact, which keeps indices steady during a pass.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
// Durations arrive as float seconds; their rounding must not cost a frame.
constexpr double kTimeTolerance = 1e-6;
// Bounds the catch-up of a repeating call after a long frame.
constexpr int kMaxRepeatsPerFrame = 1000;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& entry : entries_)
    if (entry.handle) entry.handle.destroy();
}

Scheduler* Scheduler::Current() { return Engine::HasCurrent() ? &Engine::Get().scheduler() : nullptr; }

RoutineId Scheduler::Add(Component* owner, Routine::Handle handle) {
  // The lifeline is kept beside the pointer so that a destroyed owner can be noticed without
  // touching it. An entry without an owner has no lifeline and is not dropped for that reason.
  entries_.push_back(Entry{++lastId_, owner, owner ? owner->lifeline() : nullptr, handle});
  return lastId_;
}

Scheduler::Entry* Scheduler::FindEntry(RoutineId id) {
  for (auto& entry : entries_)
    if (entry.id == id) return &entry;
  return nullptr;
}

// Takes the handle out of `routine`, whose destructor would otherwise destroy it, and runs it to
// its first wait before returning. Real ids begin at 1, so 0 means there was nothing to run; a
// returned id may already have finished.
RoutineId Scheduler::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineId id = Add(owner, handle);
  Resume(entries_.size() - 1);
  return id;
}

bool Scheduler::StartChild(Routine::Handle inner, RoutineWait& outerWait) {
  Entry* outer = stack_.empty() ? nullptr : FindEntry(stack_.back());
  // The child takes the owner of the routine awaiting it, so StopAll reaches both. It is read
  // before Add, which may move the entry `outer` points to.
  Component* owner = outer ? outer->owner : nullptr;
  RoutineId id = Add(owner, inner);
  Resume(entries_.size() - 1);
  Entry* child = FindEntry(id);
  if (!child || !child->handle) return false;
  // Written only once the child is known to have suspended. Set earlier, a child that ended at
  // once would make Resume wake the outer routine while it is still running. The reference stays
  // good as entries move because it points into the outer promise.
  outerWait = RoutineWait{};
  outerWait.kind = RoutineWait::Kind::Child;
  outerWait.mark = id;
  return true;
}

void Scheduler::Resume(std::size_t index) {
  const RoutineId id = entries_[index].id;
  Routine::Handle handle = entries_[index].handle;
  // Clears the wait that has just ended, so that a routine now running is not mistaken for one
  // still waiting for a child.
  handle.promise().wait = RoutineWait{};
  stack_.push_back(id);
  handle.resume();
  stack_.pop_back();
  // The list may have grown while the routine ran: find the entry again.
  Entry* entry = FindEntry(id);
  // A routine that merely suspended again keeps its entry for a later pass.
  if (!entry || !entry->handle || !(handle.done() || entry->stopped)) return;
  // Read before Finish destroys the frame. A routine that was stopped rather than ended does not
  // wake its outer routine here; that one finds the child gone in a later frame pass.
  const bool ended = handle.done();
  Finish(*entry);
  if (ended) ResumeWaitingFor(id);
}

void Scheduler::ResumeWaitingFor(RoutineId child) {
  // The inner routine is a step of the outer one: the outer goes on at once, not a frame later.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (!entry.handle || entry.stopped || (entry.ownerLife && !entry.ownerLife->alive)) continue;
    const RoutineWait& wait = entry.handle.promise().wait;
    // Returns straight after resuming, as `entry` may dangle by then. Chains unwind in one go: if
    // A waits for B and B for C, the end of C resumes B, and if B then ends, A.
    if (wait.kind == RoutineWait::Kind::Child && wait.mark == child) return Resume(i);
  }
}

bool Scheduler::OnStack(RoutineId id) const { return std::find(stack_.begin(), stack_.end(), id) != stack_.end(); }

void Scheduler::Finish(Entry& entry) {
  RoutineId inner = 0;
  if (entry.handle) {
    const RoutineWait& wait = entry.handle.promise().wait;
    // Copied out first, because the wait lives in the promise that destroy() frees.
    if (wait.kind == RoutineWait::Kind::Child) inner = wait.mark;
    entry.handle.destroy();
  }
  entry.handle = {};
  entry.stopped = true;
  // The routine it waits for is a step of this one and goes with it.
  if (inner) Stop(inner);
}

void Scheduler::Stop(RoutineId id) {
  Entry* entry = FindEntry(id);
  if (!entry || !entry->handle) return;
  // Marked even when it cannot be destroyed yet: the passes skip it, IsRunning reads false, and
  // Resume finishes it at its next suspension.
  entry->stopped = true;
  // A routine that is running now is destroyed once it has suspended.
  if (!OnStack(id)) Finish(*entry);
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& entry : entries_)
    if (entry.owner == owner && entry.handle) {
      entry.stopped = true;
      if (!OnStack(entry.id)) Finish(entry);
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (const auto& entry : entries_)
    if (entry.id == id) return entry.handle && !entry.stopped;
  return false;
}

std::size_t Scheduler::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

bool Scheduler::IsDue(const RoutineWait& wait, bool fixedPhase) const {
  using Kind = RoutineWait::Kind;
  // Fixed-step waits end only in the fixed pass and the other kinds only in the frame pass. A mark
  // of 5 is met when the count reaches 6.
  if (wait.kind == Kind::FixedStep) return fixedPhase && time_.fixedStepCount > wait.mark;
  if (fixedPhase) return false;
  switch (wait.kind) {
    case Kind::None:
      return true;
    case Kind::NextFrame:
      return time_.frameCount > wait.mark;
    case Kind::ScaledTime:
      // A wait of 0.1f is really about 0.1000000015 s, so a clock at 0.1 would miss it by a frame
      // without the tolerance.
      return time_.time + kTimeTolerance >= wait.until;
    case Kind::RealTime:
      return time_.unscaledTime + kTimeTolerance >= wait.until;
    case Kind::Condition:
      return !wait.condition || wait.condition();
    case Kind::Operation:
      return !wait.operation || wait.operation->isDone();
    case Kind::Child:
      for (const auto& entry : entries_)
        if (entry.id == wait.mark) return !entry.handle;
      // No entry with that id means the child finished and was compacted away.
      return true;
    case Kind::FixedStep:
      break;
  }
  return false;
}

void Scheduler::ResumeDue(bool fixedPhase) {
  // Routines started during this pass already ran to their first wait.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.handle || entry.stopped) continue;
    if (entry.ownerLife && !entry.ownerLife->alive) {
      // A routine whose owner has died is destroyed where it stands instead of being resumed.
      Finish(entry);
      continue;
    }
    if (WaitIsOver(i, fixedPhase)) Resume(i);
  }
}

bool Scheduler::WaitIsOver(std::size_t index, bool fixedPhase) {
  std::string fault;
  try {
    return IsDue(entries_[index].handle.promise().wait, fixedPhase);
  } catch (const std::exception& e) {
    fault = e.what();
  } catch (...) {
    fault = "an unknown exception";
  }
  // A condition that throws stops its routine, as a fault inside the routine does.
  Log::Error("routine stopped: what it waited for failed: " + fault);
  // Indexed afresh, since the condition may have started a routine and moved the entries.
  Finish(entries_[index]);
  return false;
}

namespace {

// Called from a catch block. The call may have destroyed its own component.
[[gnu::cold]] void LogInvokeFailure(const Component* owner, bool ownerAlive) {
  std::string message = "a delayed call failed";
  try {
    // Rethrown to recover the type of the exception the caller is handling; one not derived from
    // std::exception adds no detail to the message.
    throw;
  } catch (const std::exception& e) {
    message += std::string(": ") + e.what();
  } catch (...) {
  }
  if (owner && ownerAlive) LogError(owner, message);
  else Log::Error(message + (owner ? " (its component is gone)" : ""));
}

}  // namespace

void Scheduler::RunFramePhase() {
  ResumeDue(false);

  // Calls added by a call in this loop wait for the next frame phase, even with no delay.
  const std::size_t invokeCount = invocations_.size();
  for (std::size_t i = 0; i < invokeCount; ++i) {
    // Catches up on missed repeats: with a rate of 0.1 and a first call due at 0.1, a frame ending
    // at 0.35 makes three calls. Beyond the limit, the rest stay due for the next frame.
    for (int repeats = 0; repeats < kMaxRepeatsPerFrame; ++repeats) {
      Invocation& call = invocations_[i];
      if (call.cancelled || (call.ownerLife && !call.ownerLife->alive)) {
        call.cancelled = true;
        break;
      }
      if (time_.time + kTimeTolerance < call.due) break;
      // Copied because the call may add another, which can move the list and the function being
      // run with it.
      std::function<void()> fn = call.call;
      // Counted from the old due time, not from now, so late frames do not make the rhythm drift.
      // Both changes come before the call, so a cancel made inside it is not overwritten.
      if (call.repeatRate > 0) call.due += call.repeatRate;
      else call.cancelled = true;
      try {
        fn();
      } catch (...) {
        // Looked up again, as `call` may dangle once fn() has run.
        const Invocation& failed = invocations_[i];
        LogInvokeFailure(failed.owner, failed.ownerLife && failed.ownerLife->alive);
      }
      if (invocations_[i].cancelled) break;
    }
  }
  Compact();
}

void Scheduler::RunFixedPhase() {
  inFixedPhase_ = true;
  ResumeDue(true);
  inFixedPhase_ = false;
}

void Scheduler::Compact() {
  // While a routine is being resumed, a pass further up still relies on indices into these lists.
  if (!stack_.empty()) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  std::erase_if(invocations_, [](const Invocation& c) { return c.cancelled; });
}

void Scheduler::AddInvoke(Component* owner, std::string key, std::function<void()> call, double delay,
                          double repeatRate) {
  // A negative delay counts as none, and a repeat rate of 0 or less means the call is made once.
  invocations_.push_back(Invocation{owner, owner ? owner->lifeline() : nullptr, std::move(key), std::move(call),
                                    time_.time + std::max(0.0, delay), repeatRate});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* key) {
  for (auto& call : invocations_)
    if (call.owner == owner && (!key || call.key == *key)) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& key) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& c) {
    return !c.cancelled && c.owner == owner && c.key == key;
  });
}

// --- routine plumbing -------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // Returning normally takes the coroutine to its final suspension, so Resume sees it as ended and
  // an outer routine goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

bool Routine::await_suspend(Handle outer) {
  Scheduler* scheduler = Scheduler::Current();
  if (!scheduler) return false;
  // Release hands the frame to the scheduler, which destroys it from now on. A false result lets
  // the outer routine continue without suspending.
  return scheduler->StartChild(Release(), outer.promise().wait);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }

namespace {
detail::WaitAwaiter Make(RoutineWait::Kind kind) {
  detail::WaitAwaiter awaiter;
  awaiter.wait.kind = kind;
  return awaiter;
}
const TimeState& Clock() { return Engine::Get().time(); }
}  // namespace

detail::WaitAwaiter WaitForSeconds(double seconds) {
  auto awaiter = Make(RoutineWait::Kind::ScaledTime);
  // The deadline is fixed when this is called, not when the result is awaited.
  awaiter.wait.until = Clock().time + seconds;
  return awaiter;
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  auto awaiter = Make(RoutineWait::Kind::RealTime);
  awaiter.wait.until = Clock().unscaledTime + seconds;
  return awaiter;
}

detail::WaitAwaiter NextFrame() {
  auto awaiter = Make(RoutineWait::Kind::NextFrame);
  awaiter.wait.mark = Clock().frameCount;
  return awaiter;
}

detail::WaitAwaiter WaitForFixedUpdate() {
  auto awaiter = Make(RoutineWait::Kind::FixedStep);
  const TimeState& time = Clock();
  // Asked for in FixedUpdate or a contact callback: the step under way has yet to reach its routines.
  const Scheduler* scheduler = Scheduler::Current();
  const bool stepUnderWay = time.inFixedTimeStep && scheduler && !scheduler->InFixedPhase();
  // With the count at 8, a wait asked for during the step gets mark 7 and ends in that step's own
  // pass; asked for inside the pass it gets 8 and waits for step 9.
  awaiter.wait.mark = time.fixedStepCount - (stepUnderWay ? 1 : 0);
  return awaiter;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  auto awaiter = Make(RoutineWait::Kind::Condition);
  awaiter.wait.condition = std::move(condition);
  return awaiter;
}

detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  auto awaiter = Make(RoutineWait::Kind::Operation);
  awaiter.wait.operation = std::move(operation);
  return awaiter;
}

}  // namespace torvu
