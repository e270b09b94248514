#pragma once
// Inside engine/physics only: the Bullet objects behind the colliders. Other
// modules do not see Bullet's headers, so this does not compile for them.
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace torvu {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// The triangles a mesh shape reads, kept as long as the shape.
struct MeshTriangles {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

// A collider's shape at a given scale, or null with the reason.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshTriangles> mesh;
  std::string problem;
};
BuiltShape BuildShape(const ColliderShape& source, Vector3 scale);
// The shape's surface as triangles in world space, wound outwards.
void AppendTriangles(const btCollisionObject& object, StaticGeometry& out);

struct PhysicsBody {
  std::uint64_t id = 0;  // in the order colliders were added; never reused
  Collider* collider = nullptr;
  bool kinematic = false;
  bool inWorld = false;
  ColliderShape builtFrom;
  Vector3 builtScale;
  Vector3 position;
  Quaternion rotation;
  // What the body was last brought to: its transform's revision and its collider's centre.
  std::uint64_t transformRevision = 0;
  Vector3 center;
  // Moved, reshaped or put in the world since contacts were last looked for.
  bool changedSinceContacts = true;
  // The layer and trigger flag queries last saw.
  int layer = 0;
  bool trigger = false;
  BuiltShape shape;
  btCollisionObject object;
};

// Two colliders in touch, the one added first as `first`.
struct ContactKey {
  std::uint64_t first = 0, second = 0;
  bool trigger = false;
  auto operator<=>(const ContactKey&) const = default;
};
struct Contact {
  ContactKey key;
  Ref<Collider> first, second;
  Vector3 point;
  Vector3 normal;  // from second towards first
};

struct PhysicsSystem::Impl {
  Impl();
  ~Impl();

  // Whether a query with `layerMask` and `triggers` counts `object`.
  bool Accepts(const btCollisionObject* object, int layerMask, bool triggers) const;
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  bool LayersTouch(int a, int b) const { return !(ignoredLayers[a & 31] >> (b & 31) & 1u); }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in the order they were added
  std::vector<Contact> contacts;  // sorted by key
  std::uint64_t lastId = 0;
  std::uint64_t staticRevision = 0;  // one more at each change to the static colliders
  bool staticsChangedSinceContacts = false;
  std::uint64_t queryRevision = 1;  // one more at each change a query could see
  std::array<std::uint32_t, 32> ignoredLayers{};
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

}  // namespace torvu
