#pragma once
// Base of the shapes that take part in collisions, triggers and queries.
// Without a Rigidbody on the object or a parent, a collider is static: part
// of the level. With one it is kinematic: moved by code, it touches the rest.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class Mesh;
class Rigidbody;
struct PhysicsBody;

// What a collider is made of, in its object's space before scaling.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();  // box: full extents
  float radius = 0.5f;            // sphere, capsule
  float height = 2;               // capsule: from end to end
  int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const Mesh> mesh;
  std::uint64_t meshRevision = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  // A trigger reports objects passing through it and blocks nothing.
  bool isTrigger = false;
  Vector3 center;

  // The Rigidbody on this object or the nearest parent; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape to build. Sizes that are not positive are clamped, the field
  // corrected and a line logged that names the object.
  virtual ColliderShape Shape() = 0;

  // The collision world's record of this collider, null while it is not in
  // the world; opaque outside engine/physics.
  PhysicsBody* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  // `value` when positive; else the smallest size, with the log line.
  float PositiveSize(float value, const char* field);

 private:
  friend class PhysicsSystem;
  PhysicsBody* body_ = nullptr;
};

}  // namespace torvu
