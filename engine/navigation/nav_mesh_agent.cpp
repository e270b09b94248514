/*
 * Connects the agent component to the navigation system, which places, steers and halts it in the
 * crowd; the component itself keeps its settings, its destination and a crowd index that is
 * negative while it is off the mesh.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/navigation_system.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(NavMeshAgent) { type.Op("ResetPath", &NavMeshAgent::ResetPath); }

// The destination is recorded only after Steer accepts it, so a refused call leaves the earlier
// one in place.
bool NavMeshAgent::SetDestination(Vector3 target) {
  NavigationSystem& navigation = NavigationSystem::Get();
  // The mesh lies baseOffset below the object: at height 1.5 with an offset of 0.5 the agent is
  // placed at 1.
  if (crowdIndex_ < 0 && !navigation.Place(*this, transform().position() - Vector3{0, baseOffset, 0})) return false;
  if (!navigation.Steer(*this, target)) return false;
  destination_ = target;
  hasDestination_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  if (NavigationSystem* navigation = NavigationSystem::Find()) navigation->Halt(*this);
}

// Placing comes first, so a refused warp leaves the current path alone.
bool NavMeshAgent::Warp(Vector3 position) {
  if (!NavigationSystem::Get().Place(*this, position)) return false;
  ResetPath();
  return true;
}

float NavMeshAgent::remainingDistance() const {
  NavigationSystem* navigation = NavigationSystem::Find();
  return navigation ? navigation->RemainingDistance(*this) : 0;
}

Vector3 NavMeshAgent::velocity() const {
  NavigationSystem* navigation = NavigationSystem::Find();
  return navigation ? navigation->Velocity(*this) : Vector3{};
}

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Add(*this); }

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* navigation = NavigationSystem::Find()) navigation->Remove(*this);
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("acceleration", acceleration);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("baseOffset", baseOffset);
  v.Field("updateRotation", updateRotation);
  v.Field("obstacleAvoidanceType", obstacleAvoidanceType);
  v.Field("isStopped", isStopped);
}

}  // namespace torvu
