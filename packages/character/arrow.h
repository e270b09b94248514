#pragma once
// An arrow in flight: each fixed step it moves along its velocity (falling
// with gravity) and asks physics what lies on the way. The first collider
// that is not its shooter's stops it: the shooter's hit hook may change the
// damage (a head shot), the damageable object hit takes it, the strike is
// reported through CharacterEvents, and the arrow stays stuck where it hit
// for a while.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace torvu {

class GameObject;
class Shooter;

class Arrow final : public Component {
 public:
  Vector3 velocity;
  float damage = 35;
  float gravity = 9.81f;
  float lifetime = 6;        // seconds in flight before it is gone
  float stuckLifetime = 10;  // seconds it stays where it hit
  int hitMask = Physics::AllLayers;
  Ref<GameObject> shooter;

  bool flying() const { return flying_; }

  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void HitSomething(const struct RaycastHit& hit, Vector3 direction);
  float launched_ = 0;
  bool flying_ = true;
};

}  // namespace torvu
