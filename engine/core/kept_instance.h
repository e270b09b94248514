#pragma once
// The one component of a kind that the game reaches from every scene, as
// `T::Instance()`. The kind derives from KeptInstance<T> and says in its Awake
// which one it keeps: the first (later copies usually destroy themselves) or
// the newest; its OnDestroy lets go. The kept one belongs to the engine's
// run: a new run keeps none until one of its own claims it.
#include "engine/core/run_values.h"

namespace torvu {

template <class T>
class KeptInstance {
 public:
  // Null when nothing is kept, or when no engine runs.
  static T* Instance() {
    RunValues* run = CurrentRunValues();
    return run ? run->Get<Kept>().instance : nullptr;
  }

 protected:
  // Keeps `self` unless another is kept already; true when `self` is the one kept.
  static bool ClaimFirst(T* self) {
    T*& kept = Slot();
    if (!kept) kept = self;
    return kept == self;
  }
  static void ClaimNewest(T* self) { Slot() = self; }
  // Forgets `self` if it is the one kept; a newer or older one stays.
  static void Release(const T* self) {
    RunValues* run = CurrentRunValues();
    if (!run) return;
    T*& kept = run->Get<Kept>().instance;
    if (kept == self) kept = nullptr;
  }
  static bool IsKept(const T* self) { return Instance() == self; }

 private:
  struct Kept {
    T* instance = nullptr;
  };
  static T*& Slot() { return RunValue<Kept>().instance; }
};

}  // namespace torvu
