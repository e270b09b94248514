// Ray casts, sweeps and overlaps against the collision world.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_system.h"

namespace torvu {

namespace {

// Long enough for any level, short enough that a hit's distance keeps millimetres.
constexpr float kFarthest = 10000;

// The far end of a ray must be a finite point, so infinity becomes 10000 while 5 stays 5. Hit
// fractions are scaled by this same value. NaN would pass through std::min, so Usable has to be
// asked first.
float Reach(float maxDistance) { return std::min(maxDistance, kFarthest); }

// Turns away what cannot be normalised or measured: a direction no longer than about 1e-6 (its
// square is compared), a negative distance, or NaN in either.
bool Usable(Vector3 direction, float maxDistance) {
  return direction.sqrMagnitude() > 1e-12f && maxDistance >= 0 && !std::isnan(maxDistance);
}

// `object` must have a body record, which holds for whatever passed Filter. A zero normal is left
// as it is, because normalising it would divide by zero.
RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
  return {FromBullet(point), FromBullet(normal.length2() > 0 ? normal.normalized() : normal), distance,
          BodyOf(object)->collider};
}

// Decides which objects a query sees. Accepts comes first because it refuses objects without a
// body record, which the `among` test would read through a null pointer. Both pointers are
// borrowed and must outlive the query; null means no such condition.
struct Filter {
  const PhysicsSystem::Impl& impl;
  int layerMask;
  bool triggers;
  const std::unordered_set<const btCollisionObject*>* ignored = nullptr;
  const std::function<bool(const Collider&)>* among = nullptr;
  bool operator()(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return impl.Accepts(object, layerMask, triggers) && !(ignored && ignored->count(object)) &&
           !(among && !(*among)(*BodyOf(object)->collider));
  }
};

struct NearestRay final : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& from, const btVector3& to, Filter f) : ClosestRayResultCallback(from, to), filter(f) {}
  // Replaces Bullet's own group and mask test, so the groups used for contact pairs do not limit
  // queries.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  Filter filter;
};

struct EveryRay final : btCollisionWorld::AllHitsRayResultCallback {
  EveryRay(const btVector3& from, const btVector3& to, Filter f) : AllHitsRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  Filter filter;
};

struct NearestSweep final : btCollisionWorld::ClosestConvexResultCallback {
  NearestSweep(const btVector3& from, const btVector3& to, Filter f) : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  Filter filter;
};

// Every object touching the probe, each once.
struct Touching final : btCollisionWorld::ContactResultCallback {
  Touching(const btCollisionObject& p, Filter f) : probe(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Points can be reported while a gap remains; only a distance of zero or less counts as
    // touching. The probe may be either side of the pair, so the other one is picked by address.
    if (point.getDistance() > 0) return 0;
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    found.insert(other);
    return 0;
  }
  const btCollisionObject& probe;
  Filter filter;
  std::unordered_set<const btCollisionObject*> found;
};

std::unordered_set<const btCollisionObject*> TouchingProbe(btCollisionWorld& world, btCollisionShape& shape,
                                                          const btTransform& at, Filter filter) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(at);
  Touching touching(probe, filter);
  world.contactTest(&probe, touching);
  return std::move(touching.found);
}

// The set has no useful order. Ids rise with each collider added, so sorting by id gives the order
// of enabling.
std::vector<Collider*> InOrderAdded(const std::unordered_set<const btCollisionObject*>& objects) {
  std::vector<PhysicsBody*> bodies;
  for (const btCollisionObject* object : objects) bodies.push_back(BodyOf(object));
  std::sort(bodies.begin(), bodies.end(), [](PhysicsBody* a, PhysicsBody* b) { return a->id < b->id; });
  std::vector<Collider*> colliders;
  for (PhysicsBody* body : bodies) colliders.push_back(body->collider);
  return colliders;
}

// A capsule from `point1` to `point2` (a ball when they meet), and where its middle is.
std::unique_ptr<btConvexShape> SweptShape(Vector3 point1, Vector3 point2, float radius, btTransform* at) {
  const btVector3 a = ToBullet(point1), b = ToBullet(point2);
  const btVector3 axis = b - a;
  const btScalar length = axis.length();
  btQuaternion turn = btQuaternion::getIdentity();
  // Bullet's capsule stands along y and is turned onto the axis here. Points at most 1e-5 apart
  // give no dependable direction, and dividing by their distance could divide by zero, so they
  // keep the identity and become a ball.
  if (length > btScalar(1e-5)) turn = shortestArcQuat(btVector3(0, 1, 0), axis / length);
  *at = btTransform(turn, (a + b) * btScalar(0.5));
  if (length <= btScalar(1e-5)) return std::make_unique<btSphereShape>(radius);
  // Bullet's capsule height is the distance between the centres of the round ends: points at y 0.5
  // and 1.5 with radius 0.5 give height 1, though the capsule is 2 from end to end.
  return std::make_unique<btCapsuleShape>(radius, length);
}

}  // namespace

bool PhysicsSystem::Impl::HitsTriggers(QueryTriggerInteraction triggers) const {
  if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// Layer and trigger flag are read from the live object, so a change counts without a sync. With
// mask 5, layer 2 gives 5 >> 2 = 1 and passes, while layer 1 gives 2, whose lowest bit is clear.
bool PhysicsSystem::Impl::Accepts(const btCollisionObject* object, int layerMask, bool triggers) const {
  const PhysicsBody* body = BodyOf(object);
  if (!body) return false;  // a query's own probe
  if (body->collider->isTrigger && !triggers) return false;
  return (static_cast<std::uint32_t>(layerMask) >> (body->collider->gameObject()->layer & 31)) & 1u;
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers) {
  if (!Usable(direction, maxDistance)) return false;
  const float reach = Reach(maxDistance);
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction.normalized() * reach);
  NearestRay ray(from, to, {*impl_, layerMask, impl_->HitsTriggers(triggers)});
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  // The fraction runs from 0 at the origin to 1 at the reach, so 0.25 of 20 is 5. On a miss `hit`
  // keeps what it held.
  if (hit) *hit = MakeHit(ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * reach);
  return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) {
  if (!Usable(direction, maxDistance)) return {};
  const float reach = Reach(maxDistance);
  const btVector3 from = ToBullet(origin), to = ToBullet(origin + direction.normalized() * reach);
  EveryRay ray(from, to, {*impl_, layerMask, impl_->HitsTriggers(triggers)});
  impl_->world.rayTest(from, to, ray);
  std::vector<RaycastHit> hits;
  for (int i = 0; i < ray.m_collisionObjects.size(); ++i)
    hits.push_back(MakeHit(ray.m_collisionObjects[i], ray.m_hitPointWorld[i], ray.m_hitNormalWorld[i],
                           ray.m_hitFractions[i] * reach));
  // A mesh reports each triangle crossed; keep each collider's nearest.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  std::unordered_set<const Collider*> seen;
  // Relies on the sort above: a mesh crossed at 3 and 7 with a box at 5 leaves the mesh at 3 and
  // the box at 5.
  std::erase_if(hits, [&seen](const RaycastHit& h) { return !seen.insert(h.collider).second; });
  return hits;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                    QueryTriggerInteraction triggers,
                                                    const std::function<bool(const Collider&)>* among) {
  // Written so that NaN is refused too. Radius 0 is allowed and tested as a ball of 0.0001, in
  // effect a point.
  if (!(radius >= 0)) return {};
  btSphereShape ball(std::max(radius, 1e-4f));
  Filter filter{*impl_, layerMask, impl_->HitsTriggers(triggers)};
  filter.among = among;
  return InOrderAdded(TouchingProbe(impl_->world, ball, btTransform(btQuaternion::getIdentity(), ToBullet(center)), filter));
}

bool PhysicsSystem::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit* hit,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (!Usable(direction, maxDistance) || !(radius > 0)) return false;
  const float reach = Reach(maxDistance);
  btTransform from;
  std::unique_ptr<btConvexShape> shape = SweptShape(point1, point2, radius, &from);
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBullet(direction.normalized() * reach));
  Filter filter{*impl_, layerMask, impl_->HitsTriggers(triggers)};
  // What the shape already touches where it starts (the caster's own collider among them) is not in the way.
  const auto startsIn = TouchingProbe(impl_->world, *shape, from, filter);
  // Must be set after the start test and before NearestSweep copies the filter, and `startsIn` has
  // to live until the sweep is done. A collider in it is left out for the whole sweep, so a mesh
  // the capsule rests on is not reported further along either.
  filter.ignored = &startsIn;
  NearestSweep sweep(from.getOrigin(), to.getOrigin(), filter);
  impl_->world.convexSweepTest(shape.get(), from, to, sweep);
  if (!sweep.hasHit()) return false;
  if (hit)
    *hit = MakeHit(sweep.m_hitCollisionObject, sweep.m_hitPointWorld, sweep.m_hitNormalWorld,
                   sweep.m_closestHitFraction * reach);
  return true;
}

// The table is kept symmetric so the order of the layers does not matter: 3 and 5 set bit 5 in
// entry 3 and bit 3 in entry 5. Masking with 31 keeps index and shift in range, so 35 acts as 3.
// Queries do not consult this table, only their layer mask.
void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  const std::uint32_t a = layer1 & 31, b = layer2 & 31;
  if (ignore) {
    impl_->ignoredLayers[a] |= 1u << b;
    impl_->ignoredLayers[b] |= 1u << a;
  } else {
    impl_->ignoredLayers[a] &= ~(1u << b);
    impl_->ignoredLayers[b] &= ~(1u << a);
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const { return !impl_->LayersTouch(layer1, layer2); }

std::uint64_t PhysicsSystem::StaticRevision() const { return impl_->staticRevision; }

std::uint64_t PhysicsSystem::QueryRevision() {
  // Layer and trigger flag are compared here with the copies kept in each body, since syncing does
  // not look at them. A body counts once even if both changed, and renewing the copies keeps the
  // next call from counting it again.
  for (auto& body : impl_->bodies) {
    const int layer = body->collider->gameObject()->layer;
    if (layer == body->layer && body->collider->isTrigger == body->trigger) continue;
    body->layer = layer;
    body->trigger = body->collider->isTrigger;
    ++impl_->queryRevision;
  }
  return impl_->queryRevision;
}

// Compares bounds only, so a collider can be found whose shape lies outside the box. Results come
// in the order the broadphase visits them, not sorted by id.
std::vector<Collider*> PhysicsSystem::MovingCollidersIn(Vector3 min, Vector3 max, int layerMask) {
  struct Moving final : btBroadphaseAabbCallback {
    Filter filter;
    std::vector<Collider*> found;
    explicit Moving(Filter f) : filter(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (filter(proxy) && BodyOf(object)->kinematic) found.push_back(BodyOf(object)->collider);
      return true;
    }
  } moving(Filter{*impl_, layerMask, false});
  impl_->broadphase.aabbTest(ToBullet(min), ToBullet(max), moving);
  return std::move(moving.found);
}

StaticGeometry PhysicsSystem::CollectStaticGeometry(int layerMask) {
  // May raise StaticRevision, so a caller that stores that number beside this geometry should read
  // it after the call.
  SyncTransforms();
  StaticGeometry geometry;
  for (const auto& body : impl_->bodies)
    if (body->inWorld && !body->kinematic && impl_->Accepts(&body->object, layerMask, false))
      AppendTriangles(body->object, geometry);
  return geometry;
}

}  // namespace torvu
