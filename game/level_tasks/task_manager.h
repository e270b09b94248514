#pragma once
// A story zone with timed parts: when it is switched on, two groups of
// colliders and objects come on after their delays; the player walking in
// switches objects on and off, and with exitInteraction anything leaving
// switches the first ones off again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"

namespace torvu {

class TaskManager final : public Component {
 public:
  std::vector<Ref<GameObject>> enableObjs;
  std::vector<Ref<GameObject>> disableObjs;
  float invokeEnableTime = 0;
  std::vector<Ref<GameObject>> invokeEnableObjs;
  std::vector<Ref<BoxCollider>> invokeBoxCollider;
  float invokeDisableTime = 0;
  std::vector<Ref<GameObject>> invokeDisableObjs;
  std::vector<Ref<BoxCollider>> invokeNonBoxCollider;
  bool exitInteraction = false;

  void OnEnable() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void InvokeEnable();
  void InvokeDisable();
};

}  // namespace torvu
