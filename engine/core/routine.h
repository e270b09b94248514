#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by the
// engine's scheduler when what they wait for has happened.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace torvu {

using RoutineId = std::uint64_t;

// Something that finishes later, such as a scene load or a web request.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct RoutineWait {
  enum class Kind { None, NextFrame, FixedStep, ScaledTime, RealTime, Condition, Operation, Child };
  Kind kind = Kind::None;
  double until = 0;            // ScaledTime, RealTime
  std::uint64_t mark = 0;      // frame or fixed-step count at suspension; child id
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // `co_await SomeRoutine()` runs the inner routine as a step of the outer one.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game-time seconds: stands still while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Real seconds: goes on whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Until the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Until after the next fixed physics step.
detail::WaitAwaiter WaitForFixedUpdate();
// Until `condition` holds, checked once a frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Until `operation` reports it is done.
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace torvu
