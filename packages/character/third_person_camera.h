#pragma once
// Follows a target from behind and above, turned by "Mouse X" and "Mouse Y"
// (a mouse drag or a finger on the screen), closer while "Zoom" is held.
// It shows the fight: while the target aims its bow or holds a lock-on the
// view moves over its right shoulder, so the view's centre (where arrows go)
// is clear of the target's own figure, and a locked enemy is turned to and
// kept beside the target instead of behind it. Walls between the target and
// where the camera would stand pull it in, so they never hide the target; a
// character standing in the way (a companion walking behind the player)
// does not pull it in but makes it rise or swing round until the target and
// the locked enemy are both in clear sight.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace torvu {

class GameObject;
class LockOn;
class Shooter;

class ThirdPersonCamera final : public Component {
 public:
  Ref<GameObject> target;
  std::string targetTag = "Player";  // found by tag while no target is set
  float distance = 4.5f;
  float zoomDistance = 2.2f;        // while the zoom button is held
  std::string zoomButton = "Zoom";
  float pivotHeight = 1.6f;    // the point looked at, above the target's feet
  float sensitivity = 2;       // degrees per axis unit
  float minPitch = -30;
  float maxPitch = 65;
  float pitch = 15;
  float yaw = 0;
  float collisionRadius = 0.25f;
  float nearest = 0.4f;        // closest it is pulled to the pivot
  int collisionMask = Physics::AllLayers;
  float shoulderOffset = 0.8f;  // metres to the right while aiming or locked on
  float lockTurnRate = 5;       // how fast the view turns to a locked enemy (per second)
  float easeRate = 6;           // how fast the shoulder and the dodges settle (per second)
  float sightRadius = 0.15f;     // how wide a line of sight must be clear of characters
  float cameraRoom = 0.9f;      // no character nearer the camera than this: it would fill the view
  float crowdAngle = 22;        // degrees round the line to the target kept clear of nearer characters

  void SetTarget(GameObject* newTarget);
  // Behind the target, at once (after a spawn or a respawn).
  void SnapBehindTarget();

  // The way the player looks, level, without the dodge: what the stick steers by.
  Vector3 SteeringForward() const;
  // The shoulder offset and the dodge now, eased: what Place uses.
  float shoulder() const { return shoulder_; }
  Vector2 dodge() const { return {dodgePitch_, dodgeYaw_}; }

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* FindTarget();
  GameObject* LockedEnemy(GameObject* followed) const;
  bool WantsShoulder(GameObject* followed) const;
  void TurnToLockedEnemy(GameObject* followed, GameObject* enemy, float dt);
  Vector3 Pivot(GameObject* followed) const;
  Vector3 Reach(Vector3 pivot, float viewPitch, float viewYaw, GameObject* followed) const;
  bool ClearSight(Vector3 eye, GameObject* followed, GameObject* enemy) const;
  Vector2 ChooseDodge(Vector3 pivot, GameObject* followed, GameObject* enemy) const;
  void Place(GameObject* followed, GameObject* enemy, float dt);

  float shoulder_ = 0;
  float dodgePitch_ = 0;
  float dodgeYaw_ = 0;
  Vector2 goal_{0, 0};  // the dodge chosen last
};

}  // namespace torvu
