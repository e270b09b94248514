#pragma once
// The engine's collision world: every enabled collider, brought to its
// object's transform and checked for contacts in each fixed step, with
// trigger and collision enter and exit sent to the components of the objects
// involved once per change. A collider that is disabled or destroyed leaves
// its contacts without an exit. Bullet does the geometry.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace torvu {

class Collider;
class GameObject;

class PhysicsSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Physics;
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  static PhysicsSystem& Get() { return Engine::Get().Use<PhysicsSystem>(); }
  // Null when nothing has used physics yet.
  static PhysicsSystem* Find() { return Engine::HasCurrent() ? Engine::Get().Find<PhysicsSystem>() : nullptr; }

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Colliders at and under `object` look again for the Rigidbody that makes them kinematic.
  void RefreshBodies(GameObject& object);
  std::size_t colliderCount() const;

  // Transforms in, contacts found, callbacks sent: one fixed step's work.
  void Step();
  void SyncTransforms();
  void OnFixedStep() override { Step(); }

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                                      const std::function<bool(const Collider&)>* among = nullptr);
  bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                   int layerMask, QueryTriggerInteraction triggers);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  StaticGeometry CollectStaticGeometry(int layerMask);
  std::uint64_t StaticRevision() const;
  std::uint64_t QueryRevision();
  std::vector<Collider*> MovingCollidersIn(Vector3 min, Vector3 max, int layerMask);

  struct Impl;

 private:
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvu
