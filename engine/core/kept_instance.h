#pragma once
// The one component of a kind that the game reaches from every scene, as
// `T::Instance()`. The kind derives from KeptInstance<T> and says in its Awake
// which one it keeps: the first (later copies usually destroy themselves) or
// the newest; its OnDestroy lets go.
namespace torvu {

template <class T>
class KeptInstance {
 public:
  static T* Instance() { return instance_; }

 protected:
  // Keeps `self` unless another is kept already; true when `self` is the one kept.
  static bool ClaimFirst(T* self) {
    if (!instance_) instance_ = self;
    return instance_ == self;
  }
  static void ClaimNewest(T* self) { instance_ = self; }
  // Forgets `self` if it is the one kept; a newer or older one stays.
  static void Release(const T* self) {
    if (instance_ == self) instance_ = nullptr;
  }
  static bool IsKept(const T* self) { return instance_ == self; }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace torvu
