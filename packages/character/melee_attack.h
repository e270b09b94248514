#pragma once
// Strikes with the weapon in hand (or the fists): every damageable object
// whose collider lies within the weapon's reach of the chest and inside its
// arc in front takes the weapon's damage, once a strike. Another strike waits
// for the weapon's recovery; meanwhile its model swings.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace torvu {

class GameObject;
class ItemManager;
struct WeaponItem;

class MeleeAttack final : public Component {
 public:
  float strikeHeight = 1.2f;  // the chest, above the feet
  float unarmedDamage = 5;
  float unarmedReach = 1.1f;
  float unarmedArc = 70;
  float unarmedRecovery = 0.4f;
  float swingAngle = 110;  // degrees the weapon's model turns through
  int targetMask = Physics::AllLayers;

  float heavyDamageFactor = 1.6f;   // a heavy strike hits harder
  float heavyRecoveryFactor = 1.5f; // and takes longer to recover from

  // False while recovering, or with the bow in hand.
  bool Attack();
  bool HeavyAttack();
  void Strike() { Attack(); }
  void HeavyStrike() { HeavyAttack(); }
  bool isRecovering() const;

  Event<GameObject*> onHit;  // each object struck
  Event<bool, float> onSwing;  // each strike begun: heavy or not, and the seconds it takes

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Blow {
    float damage, reach, arc, recovery;
  };
  Blow CurrentBlow() const;
  bool Deliver(Blow blow, bool heavy);
  std::vector<GameObject*> StruckBy(const Blow& blow) const;
  void Swing(float progress);

  Ref<ItemManager> items_;
  float strikeTime_ = -1e9f;
  float recovery_ = 0;
  Ref<GameObject> swungModel_;
  Quaternion modelRest_;
};

}  // namespace torvu
