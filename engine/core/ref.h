#pragma once
// Weak handle to a game object or component: reads as null once the target is destroyed.
#include <memory>

#include "engine/core/object.h"

namespace torvu {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) lifeline_ = static_cast<const Object*>(target)->lifeline();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return lifeline_ && lifeline_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  void reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace torvu
