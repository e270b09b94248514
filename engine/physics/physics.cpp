/*
 * Hands each static call on to the physics system that PhysicsSystem::Get() returns, so callers
 * need neither that object nor the Bullet types behind it. Some calls are reshaped on the way: a
 * line becomes a ray of limited length, and a swept ball becomes a capsule with both ends in one
 * place. The calls keep no state here. The small accessors for hits and contacts give the object
 * behind a collider, or null when there is none.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"

namespace torvu {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit* hit, int layerMask, QueryTriggerInteraction triggers) {
  // The difference serves as direction and its length as the limit: from (0, 0, 0) to (3, 0, 4)
  // the ray runs 5 along (0.6, 0, 0.8). When both points coincide the direction is zero and the
  // answer is false.
  const Vector3 along = end - start;
  return PhysicsSystem::Get().Raycast(start, along, hit, along.magnitude(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers,
                                              const std::function<bool(const Collider&)>& among) {
  // Only the address of `among` is passed on, which is enough because the search ends before this
  // returns. That address is never null, so `among` must hold a function.
  return PhysicsSystem::Get().OverlapSphere(center, radius, layerMask, triggers, &among);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  // With both ends at `origin` the capsule has no straight part, and the system sweeps a ball.
  return PhysicsSystem::Get().CapsuleCast(origin, origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsSystem::Get().CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsSystem::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsSystem::Get().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() { PhysicsSystem::Get().SyncTransforms(); }

StaticGeometry Physics::CollectStaticGeometry(int layerMask) {
  return PhysicsSystem::Get().CollectStaticGeometry(layerMask);
}

std::uint64_t Physics::StaticRevision() { return PhysicsSystem::Get().StaticRevision(); }

std::uint64_t Physics::QueryRevision() { return PhysicsSystem::Get().QueryRevision(); }

std::vector<Collider*> Physics::MovingCollidersIn(Vector3 min, Vector3 max, int layerMask) {
  return PhysicsSystem::Get().MovingCollidersIn(min, max, layerMask);
}

}  // namespace torvu
