#pragma once
// What belongs to one run of the engine rather than to the process: event
// buses, kept instances, shared flags, lists of enabled things. Each kind of
// value is made, from its default, the first time the current run asks for
// it, and destroyed with the run's engine; the next engine starts from the
// defaults again, and an engine made inside another (a test, a replay check)
// sees none of the outer one's values.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace torvu {

class RunValues {
 public:
  RunValues() = default;
  RunValues(const RunValues&) = delete;
  RunValues& operator=(const RunValues&) = delete;
  ~RunValues() { Clear(); }

  // This run's value of kind T, made on first use.
  template <class T>
  T& Get() {
    const std::size_t slot = SlotOf<T>();
    if (slot >= values_.size()) values_.resize(slot + 1);
    if (!values_[slot]) {
      values_[slot] = std::make_unique<Holder<T>>();
      made_.push_back(slot);
    }
    return static_cast<Holder<T>&>(*values_[slot]).value;
  }

  // Destroys every value, newest first: a value may refer to one made before it.
  void Clear() {
    while (!made_.empty()) {
      const std::size_t slot = made_.back();
      made_.pop_back();
      values_[slot].reset();
    }
  }

 private:
  struct Value {
    virtual ~Value() = default;
  };
  template <class T>
  struct Holder final : Value {
    T value{};
  };

  // One number per kind of value, the same in every run: the kind's place in values_.
  static std::size_t NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
  }
  template <class T>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Value>> values_;
  std::vector<std::size_t> made_;  // slots in the order their values were made
};

// The current run's values (the newest engine's); null when no engine runs.
RunValues* CurrentRunValues();
// The same, but stops the program with a message when no engine runs.
RunValues& RequireCurrentRunValues();

// The current run's value of kind T. An engine must be running.
template <class T>
T& RunValue() {
  return RequireCurrentRunValues().Get<T>();
}

}  // namespace torvu
