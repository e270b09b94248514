/*
 * Ties a collider's enabled time to the physics system, which takes it in on OnEnable and drops it
 * on OnDisable. It also holds the size check that derived colliders call from Shape.
 */
#include "engine/physics/collider.h"

#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
constexpr float kSmallestSize = 0.01f;
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsSystem::Get().Add(*this); }

void Collider::OnDisable() {
  // Find can come back null, and then there is no system to leave.
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->Remove(*this);
}

void Collider::VisitFields(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger);
  v.Field("center", center);
}

float Collider::PositiveSize(float value, const char* field) {
  // NaN fails this comparison as 0 and -2 do, so it too ends as the smallest size.
  if (value > 0) return value;
  std::ostringstream line;
  const ComponentType* type = Registry::Get().Of(*this);
  line << "physics: " << (type ? type->name : "Collider") << " on '" << World::PathOf(gameObject()) << "' has "
       << field << ' ' << value << ", which is not a size; using " << kSmallestSize;
  Log::Error(line.str());
  return kSmallestSize;
}

}  // namespace torvu
