#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Rigidbody) {}

void Rigidbody::Awake() {
  if (isKinematic) return;
  Log::Error("physics: the Rigidbody on '" + World::PathOf(gameObject()) +
             "' is not kinematic, but bodies are moved only by code; it stays kinematic");
  isKinematic = true;
}

// Colliders enabled before this body came look again for it, as do those left when it goes.
void Rigidbody::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->RefreshBodies(*gameObject());
}

void Rigidbody::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Find()) physics->RefreshBodies(*gameObject());
}

void Rigidbody::VisitFields(FieldVisitor& v) { v.Field("isKinematic", isKinematic); }

}  // namespace torvu
