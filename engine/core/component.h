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
  // FixedUpdate, Update and LateUpdate come here, with OnGUI: see below.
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
  // The hooks called on every component every frame or fixed step, and
  // immediate-mode labels drawn over the scene every frame (OnGUI). A
  // component overrides the ones it needs; reaching one of these tells the
  // engine it has none, and the engine stops calling it. Being private, they
  // cannot be called from an override.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnGUI();
  // The engine's walks over the enabled components, one for each of these hooks.
  enum Walk : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kOnGUI, kWalkCount };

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
  std::uint8_t missingHooks_ = 0;  // a bit (1 << Walk) for each of those hooks it does not override
  std::uint32_t walkSlots_[kWalkCount] = {};  // its place in each walk while enabled
};

}  // namespace torvu
