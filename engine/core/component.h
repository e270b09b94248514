#pragma once
// Behaviour attached to a game object, called by the engine through its life cycle.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace torvu {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;
class FieldVisitor;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Life cycle, in the order the engine calls it.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Pointer routed by the user interface to the control under it: the press
  // goes to the nearest object, from the one hit up through its parents, with
  // a component that wants the pointer.
  virtual bool WantsPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // Immediate-mode labels drawn over the scene every frame.
  virtual void OnGUI() {}
  // The fields the scene files, cloning and printing see.
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}

  // Routines: run now until their first wait, then resumed by the engine.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed and repeating calls in scaled time, cancelled by key.
  void Invoke(std::string key, std::function<void()> call, float delay);
  void InvokeRepeating(std::string key, std::function<void()> call, float delay, float repeatRate);
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    Invoke(MethodKey(method), [self, method] { (self->*method)(); }, delay);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
    T* self = static_cast<T*>(this);
    InvokeRepeating(MethodKey(method), [self, method] { (self->*method)(); }, delay, repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelInvoke(MethodKey(method));
  }
  void CancelInvoke(const std::string& key);
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsInvoking(MethodKey(method));
  }
  bool IsInvoking(const std::string& key) const;

 private:
  friend class World;
  template <class M>
  static std::string MethodKey(M method) {
    return std::string(reinterpret_cast<const char*>(&method), sizeof(M));
  }

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool destroyCalled_ = false;
  std::size_t updateSlot_ = 0;
};

}  // namespace torvu
