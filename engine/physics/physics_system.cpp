#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace torvu {

namespace {

// Static colliders never pair with each other; kinematic ones pair with all.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;

void PlaceInWorld(btCollisionWorld& world, PhysicsBody& body) {
  // A body without a shape stays out of the world but remains registered, so a later change of its
  // shape or scale gives it another try through Sync.
  if (!body.shape.shape) return;
  btCollisionObject& object = body.object;
  object.setCollisionShape(body.shape.shape.get());
  object.setCollisionFlags(body.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                          : btCollisionObject::CF_STATIC_OBJECT);
  // Only kinematic bodies count as active: Bullet then refreshes their bounds
  // each step and never checks two static bodies against each other.
  object.forceActivationState(body.kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (body.kinematic) world.addCollisionObject(&object, kKinematicGroup, btBroadphaseProxy::AllFilter);
  else world.addCollisionObject(&object, kStaticGroup, btBroadphaseProxy::AllFilter ^ kStaticGroup);
  body.inWorld = true;
}

// Does nothing for a body that is already out, so callers need not check first.
void TakeOutOfWorld(btCollisionWorld& world, PhysicsBody& body) {
  if (body.inWorld) world.removeCollisionObject(&body.object);
  body.inWorld = false;
}

void Rebuild(btCollisionWorld& world, PhysicsBody& body, const ColliderShape& source, Vector3 scale) {
  // The Bullet object holds a raw pointer to the shape that the body owns, so it has to leave the
  // world before that shape is replaced below.
  TakeOutOfWorld(world, body);
  // Recorded even when building fails: Sync then sees no difference, and the error is logged once
  // per change instead of at every step.
  body.builtFrom = source;
  body.builtScale = scale;
  body.shape = BuildShape(source, scale);
  if (!body.shape.shape)
    Log::Error("physics: the collider on '" + World::PathOf(body.collider->gameObject()) + "' has no shape: " +
               body.shape.problem);
  PlaceInWorld(world, body);
}

// Brings one body to its object; true when it moved or changed. A body whose
// transform, centre and shape are as they were is where it was.
bool Sync(btCollisionWorld& world, PhysicsBody& body) {
  const Transform& transform = body.collider->transform();
  const ColliderShape source = body.collider->Shape();
  const std::uint64_t revision = transform.WorldRevision();
  if (revision == body.transformRevision && body.collider->center == body.center && source == body.builtFrom)
    return false;
  body.transformRevision = revision;
  body.center = body.collider->center;
  const Vector3 scale = transform.lossyScale();
  bool changed = false;
  if (!(source == body.builtFrom) || !(scale == body.builtScale)) {
    Rebuild(world, body, source, scale);
    changed = true;
  }
  const Vector3 position = transform.TransformPoint(body.collider->center);
  const Quaternion rotation = transform.rotation();
  if (position == body.position && rotation == body.rotation) return changed;
  body.position = position;
  body.rotation = rotation;
  body.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
  if (body.inWorld && !body.kinematic) world.updateSingleAabb(&body.object);
  return true;
}

// Bullet looks for contacts only in pairs with an active body. A kinematic
// body that has not moved since the last look sleeps through the next one,
// its contacts kept as they were found, unless a static body changed.
void SetActivity(PhysicsSystem::Impl& impl) {
  for (auto& body : impl.bodies) {
    if (!body->kinematic || !body->inWorld) continue;
    const int state = body->changedSinceContacts || impl.staticsChangedSinceContacts ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
    if (body->object.getActivationState() != state) body->object.forceActivationState(state);
    body->changedSinceContacts = false;
  }
  impl.staticsChangedSinceContacts = false;
}

// The receivers of a contact of `self`: its object's components, and those of
// the object whose Rigidbody moves it.
std::vector<Ref<Component>> Receivers(Collider& self) {
  std::vector<Ref<Component>> receivers;
  GameObject* own = self.gameObject();
  // The handles are gathered before any hook runs, because a hook may add or remove components
  // while Tell works through them.
  for (const auto& c : own->components()) receivers.emplace_back(c.get());
  // A Rigidbody on the collider's own object is skipped here, as its components are already listed
  // and would be told twice. With the collider on a child, both the child's and the body's
  // components are told.
  if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != own)
    for (const auto& c : body->gameObject()->components()) receivers.emplace_back(c.get());
  return receivers;
}

enum class Change { Enter, Exit };

void Tell(World& world, Collider& self, const Ref<Collider>& other, const Contact& contact, bool selfIsFirst,
          Change change) {
  // The stored normal points from the second collider towards the first, so it is flipped for the
  // second: each side gets a normal that points towards itself.
  Collision collision{other.get(), contact.point, selfIsFirst ? contact.normal : -contact.normal};
  for (const Ref<Component>& receiver : Receivers(self)) {
    Component* c = receiver.get();
    Collider* o = other.get();  // a hook before may have destroyed it
    if (!c || !o || !c->isActiveAndEnabled()) continue;
    if (contact.key.trigger) {
      if (change == Change::Enter) world.RunHook(c, "OnTriggerEnter", [c, o] { c->OnTriggerEnter(o); });
      else world.RunHook(c, "OnTriggerExit", [c, o] { c->OnTriggerExit(o); });
    } else {
      if (change == Change::Enter) world.RunHook(c, "OnCollisionEnter", [c, &collision] { c->OnCollisionEnter(collision); });
      else world.RunHook(c, "OnCollisionExit", [c, &collision] { c->OnCollisionExit(collision); });
    }
  }
}

// A contact is told only while both colliders are still in the world it was found in.
bool StillIn(const Ref<Collider>& collider, std::uint64_t id) {
  // The id matters as well as the body: a collider disabled and enabled again has a new body with
  // a new id, and its old contacts must not be told.
  return collider && collider->body() && collider->body()->id == id;
}

// The deepest point of a manifold, or null for one without points.
const btManifoldPoint* Deepest(const btPersistentManifold& manifold) {
  const btManifoldPoint* deepest = nullptr;
  // Distances are negative for overlap, so the smallest is the deepest: -0.02 wins over 0.01.
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (!deepest || manifold.getContactPoint(i).getDistance() < deepest->getDistance())
      deepest = &manifold.getContactPoint(i);
  return deepest;
}

bool WasTouching(const std::vector<Contact>& before, const ContactKey& key) {
  // The binary search relies on `before` being sorted by key, as FindContacts leaves it.
  auto it = std::lower_bound(before.begin(), before.end(), key, [](const Contact& c, const ContactKey& k) { return c.key < k; });
  return it != before.end() && it->key == key;
}

// Pairs touch once they overlap, and go on touching until Bullet drops the
// manifold's last point a little way apart, so a resting contact does not flicker.
std::vector<Contact> FindContacts(PhysicsSystem::Impl& impl, const std::vector<Contact>& before) {
  std::vector<Contact> now;
  btDispatcher& dispatcher = impl.dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* deepest = Deepest(manifold);
    // Bullet can keep a manifold for a pair whose bounds overlap while the shapes have no contact
    // point.
    if (!deepest) continue;
    PhysicsBody* a = BodyOf(manifold.getBody0());
    PhysicsBody* b = BodyOf(manifold.getBody1());
    // When two layers stop touching each other during a contact, the pair drops out here and the
    // comparison with the step before yields its exit.
    if (!impl.LayersTouch(a->collider->gameObject()->layer, b->collider->gameObject()->layer)) continue;
    Vector3 normal = FromBullet(deepest->m_normalWorldOnB);  // from b towards a
    // The lower id goes first, so a pair has the same key whichever way round Bullet holds it.
    // Bodies 7 and 3 become 3 and 7, and the normal turns with them.
    if (b->id < a->id) {
      std::swap(a, b);
      normal = -normal;
    }
    // One trigger is enough to make the whole pair a trigger contact, for both sides.
    ContactKey key{a->id, b->id, a->collider->isTrigger || b->collider->isTrigger};
    // A gap of 0.01 is no contact for a new pair but keeps one that was touching in the step
    // before.
    if (deepest->getDistance() > 0 && !WasTouching(before, key)) continue;
    const Vector3 point = FromBullet((deepest->m_positionWorldOnA + deepest->m_positionWorldOnB) * btScalar(0.5));
    now.push_back({key, a->collider, b->collider, point, normal});
  }
  // WasTouching and Changes both need this order. Should a pair come with several manifolds,
  // dropping equal keys keeps its hooks from running more than once.
  std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  now.erase(std::unique(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
            now.end());
  return now;
}

struct Told {
  Contact contact;
  Change change;
};

// What began and ended between two sorted lists of contacts.
std::vector<Told> Changes(const std::vector<Contact>& before, const std::vector<Contact>& now) {
  std::vector<Told> changes;
  auto b = before.begin(), n = now.begin();
  // Walks both lists in key order. With A and B before and B and C now, A yields an exit, B
  // advances both sides silently, and C yields an enter.
  while (b != before.end() || n != now.end()) {
    if (n == now.end() || (b != before.end() && b->key < n->key)) changes.push_back({*b++, Change::Exit});
    else if (b == before.end() || n->key < b->key) changes.push_back({*n++, Change::Enter});
    else ++b, ++n;
  }
  return changes;
}

void TellChanges(World& world, const std::vector<Contact>& before, const std::vector<Contact>& now) {
  for (const Told& told : Changes(before, now)) {
    const Contact& c = told.contact;
    if (!StillIn(c.first, c.key.first) || !StillIn(c.second, c.key.second)) continue;
    Tell(world, *c.first, c.second, c, true, told.change);
    // Checked again because the hooks of the first side may have disabled or destroyed either
    // collider.
    if (!StillIn(c.first, c.key.first) || !StillIn(c.second, c.key.second)) continue;
    Tell(world, *c.second, c.first, c, false, told.change);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() {
  for (auto& body : impl_->bodies) {
    TakeOutOfWorld(impl_->world, *body);
    // A collider may outlive the system and must not keep a pointer to a freed body.
    body->collider->body_ = nullptr;
  }
}

// Keeps Bullet from recomputing the bounds of resting static colliders at each detection; Sync
// refreshes the ones that move.
PhysicsSystem::Impl::Impl() { world.setForceUpdateAllAabbs(false); }

PhysicsSystem::Impl::~Impl() {
  for (auto& body : bodies) TakeOutOfWorld(world, *body);
}

void PhysicsSystem::Add(Collider& collider) {
  if (collider.body_) return;
  auto body = std::make_unique<PhysicsBody>();
  body->id = ++impl_->lastId;
  body->collider = &collider;
  body->kinematic = collider.attachedRigidbody() != nullptr;
  body->object.setUserPointer(body.get());
  collider.body_ = body.get();
  Rebuild(impl_->world, *body, collider.Shape(), collider.transform().lossyScale());
  body->position = Vector3{std::nanf(""), 0, 0};  // the first sync places it
  Sync(impl_->world, *body);
  body->layer = collider.gameObject()->layer;
  body->trigger = collider.isTrigger;
  ++impl_->queryRevision;
  if (!body->kinematic) {
    ++impl_->staticRevision;
    impl_->staticsChangedSinceContacts = true;
  }
  impl_->bodies.push_back(std::move(body));
}

void PhysicsSystem::Remove(Collider& collider) {
  PhysicsBody* body = collider.body_;
  if (!body) return;
  if (!body->kinematic) ++impl_->staticRevision;
  ++impl_->queryRevision;
  TakeOutOfWorld(impl_->world, *body);
  collider.body_ = nullptr;
  std::erase_if(impl_->bodies, [body](const auto& b) { return b.get() == body; });
}

void PhysicsSystem::RefreshBodies(GameObject& object) {
  for (Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
    PhysicsBody* body = collider->body_;
    if (!body) continue;
    const bool kinematic = collider->attachedRigidbody() != nullptr;
    if (kinematic == body->kinematic) continue;
    TakeOutOfWorld(impl_->world, *body);
    body->kinematic = kinematic;
    PlaceInWorld(impl_->world, *body);
    body->changedSinceContacts = true;
    impl_->staticsChangedSinceContacts = true;
    ++impl_->staticRevision;
    ++impl_->queryRevision;
  }
}

std::size_t PhysicsSystem::colliderCount() const { return impl_->bodies.size(); }

void PhysicsSystem::SyncTransforms() {
  const Transform::RevisionScan scan;  // bringing bodies to their objects moves no object
  for (auto& body : impl_->bodies) {
    if (!Sync(impl_->world, *body)) continue;
    ++impl_->queryRevision;
    body->changedSinceContacts = true;
    if (body->kinematic) continue;
    ++impl_->staticRevision;
    impl_->staticsChangedSinceContacts = true;
  }
}

void PhysicsSystem::Step() {
  SyncTransforms();
  SetActivity(*impl_);
  impl_->world.performDiscreteCollisionDetection();
  std::vector<Contact> now = FindContacts(*impl_, impl_->contacts);
  std::vector<Contact> before = std::exchange(impl_->contacts, now);
  TellChanges(engine_.world(), before, now);
}

}  // namespace torvu
