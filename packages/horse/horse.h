#pragma once
// A horse the player rides: mounted from close by with the use button (it is
// an IUsable; a trigger on it tells the rider's motor it is in reach), it
// carries its rider on its seat and gallops where the "Vertical" and
// "Horizontal" axes steer it, swept as a kinematic capsule so it stops at
// walls and slides along them. While ridden, the rider's motor is off; it
// comes back on when the rider gets down, and its strikes reach down from
// the saddle.
// Every mount and dismount is told on the run's events below, which the
// HUD listens to for the riding controls.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/character/usable.h"

namespace torvu {

class CharacterMotor;
class Collider;
class MeleeAttack;
class GameObject;

class Horse final : public Component, public IUsable {
 public:
  float rideSpeed = 9;          // metres a second at full gallop
  float turnSpeed = 120;        // degrees a second
  float mountDistance = 2.5f;   // the rider must stand this near
  Ref<GameObject> seat;         // where the rider sits; the horse's own origin when none
  Vector3 dismountOffset{-1.3f, 0, 0};  // where the rider steps down, in the horse's space
  // A rider strikes down from the saddle: the blow starts this high above the
  // seat, so it reaches a foe on foot, however short.
  float saddleStrikeHeight = 0.2f;
  bool readInput = true;        // false: steered only through Steer

  static Event<Horse*, GameObject*>& onMounted();
  static Event<Horse*, GameObject*>& onDismounted();
  // The nearest horse without a rider within its mount distance of `rider`.
  static Horse* NearestFree(const GameObject& rider);

  // False (and nothing changes) when the rider is missing, too far, already
  // riding, or the horse is taken.
  bool Mount(GameObject* rider);
  void Dismount();
  // The use button: mounts a rider in reach, dismounts its own rider.
  bool CanUse(GameObject* user) const override;
  void Use(GameObject* user) override;
  // This fixed step's steering, -1 to 1 each, instead of the axes.
  void Steer(float forward, float turn);

  bool isMounted() const { return rider_.get() != nullptr; }
  GameObject* rider() const { return rider_.get(); }
  // The horse a rider sits on, or null.
  static Horse* RiddenBy(const GameObject& rider);

  void FixedUpdate() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Move(Vector3 delta);
  void Release();
  static void SitAstride(GameObject* rider, bool seated);
  bool InReach(const GameObject& rider) const;

  Ref<GameObject> rider_;
  Ref<CharacterMotor> riderMotor_;  // switched off while riding
  std::vector<Ref<Collider>> riderColliders_;  // switched off while riding
  Ref<MeleeAttack> riderMelee_;                // strikes from the saddle while riding
  float riderStrikeHeight_ = 0;                // its own, given back at the dismount
  float forward_ = 0, turn_ = 0;
  bool steered_ = false;
};

}  // namespace torvu
