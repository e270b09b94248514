/*
 * Groups of objects and colliders are switched by two separate paths: delayed calls queued
 * whenever the component is enabled, and the trigger callbacks. The delayed calls only switch
 * things on. The trigger path has its own two lists and enables before it disables, so an object
 * in both ends up off.
 */
#include "game/level_tasks/task_manager.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/level_tasks/zone_helpers.h"

namespace torvu {

namespace {
void EnableAll(const std::vector<Ref<BoxCollider>>& colliders) {
  for (const auto& collider : colliders)
    if (BoxCollider* c = collider.get()) c->SetEnabled(true);
}
}  // namespace

void TaskManager::OnEnable() {
  // Both delays count from this moment, not one after the other: with 2 and 5, the second group
  // follows 3 after the first.
  Invoke(&TaskManager::InvokeEnable, invokeEnableTime);
  Invoke(&TaskManager::InvokeDisable, invokeDisableTime);
}

void TaskManager::InvokeEnable() {
  EnableAll(invokeBoxCollider);
  SetAllActive(invokeEnableObjs, true);
}

// Named for the zone's editor field; this group too is switched on.
void TaskManager::InvokeDisable() {
  EnableAll(invokeNonBoxCollider);
  SetAllActive(invokeDisableObjs, true);
}

void TaskManager::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  SetAllActive(enableObjs, true);
  SetAllActive(disableObjs, false);
}

void TaskManager::OnTriggerExit(Collider* other) {
  // Unlike entering, leaving is not tested for the player. The objects in disableObjs are not
  // switched back on here.
  if (other && exitInteraction) SetAllActive(enableObjs, false);
}

void TaskManager::VisitFields(FieldVisitor& v) {
  v.Field("enableObjs", enableObjs);
  v.Field("disableObjs", disableObjs);
  v.Field("invokeEnableTime", invokeEnableTime);
  v.Field("invokeEnableObjs", invokeEnableObjs);
  v.Field("invokeBoxCollider", invokeBoxCollider);
  v.Field("invokeDisableTime", invokeDisableTime);
  v.Field("invokeDisableObjs", invokeDisableObjs);
  v.Field("invokeNonBoxCollider", invokeNonBoxCollider);
  v.Field("exitInteraction", exitInteraction);
}

TORVU_COMPONENT(TaskManager) {}

}  // namespace torvu
