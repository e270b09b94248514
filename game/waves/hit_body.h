#pragma once
// One hit zone of a wave enemy (head, body, legs): a blow here, from an
// arrow in defend the base or the zombie rush or from a scene's hit event,
// reaches the enemy's DamageManager with the zone's code.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class DamageManager;
class GameObject;

class HitBody final : public Component {
 public:
  Ref<DamageManager> damageManage;  // found above the zone when not set
  int suffix = 0;                   // the zone's code
  float DamageMult = 1;

  void OnHit();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ProjectileStruck(GameObject* struck);
};

}  // namespace torvu
