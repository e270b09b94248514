#pragma once
// A character's health: a maximum and a current value. Setting it to zero or
// below while alive marks the character dead and raises onDeath once; setting
// it above zero again brings the character back, ready to die again.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "packages/character/damageable.h"

namespace torvu {

class CharacterHealth final : public Component, public IDamageable {
 public:
  float maxHealth = 100;
  float currentHealth = 100;

  Event<> onDeath;
  Event<> onRevived;
  // The amount taken, after the health has changed.
  Event<float> onDamageTaken;

  void SetHealth(float value);
  void RestoreHealth() { SetHealth(maxHealth); }
  void TakeDamage(const DamageInfo& damage) override;
  bool IsDead() const override { return dead_; }
  float health() const { return currentHealth; }

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool dead_ = false;
};

}  // namespace torvu
