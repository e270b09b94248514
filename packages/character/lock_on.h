#pragma once
// Locks the character's attention on an enemy: the nearest object tagged
// `targetTag` with health left, within `range` and inside the view cone. The
// character then faces it. The target is dropped when it dies, goes out of
// range (with a little slack) or is switched off. With automatic targeting
// on, a new target is taken whenever there is none.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;

class LockOn final : public Component {
 public:
  float range = 15;
  float viewAngle = 140;  // degrees, the whole cone
  float keepSlack = 1.2f; // a target is kept out to range times this
  std::string targetTag = "Enemy";
  bool autoTargeting = false;
  // Whose view the cone follows (the camera rig); null: the character's facing.
  Ref<GameObject> view;

  // Takes the best target now; false when there is none.
  bool TryLockOn();
  void LockOnTarget() { TryLockOn(); }
  void Release();
  void ToggleLockOn();
  void AutoTargetingOn();
  void AutoTargetingOff();

  GameObject* target() const { return target_.get(); }
  // The best target in sight now, or null.
  GameObject* FindTarget() const;

  Event<GameObject*> onTargetGained;
  Event<> onTargetLost;

  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool Keeps(GameObject* candidate) const;
  void Take(GameObject* candidate);
  void FaceTarget();
  Ref<GameObject> target_;
  bool locked_ = false;  // a destroyed target reads as null: this still knows there was one
};

}  // namespace torvu
