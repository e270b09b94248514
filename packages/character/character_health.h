#pragma once
// A character's health, the player's or one the AI drives: a maximum and a
// current value. Setting it to zero or below while alive marks the character
// dead and raises onDeath once; setting it above zero again brings the
// character back, ready to die again. The death of the object tagged
// "Player" is also reported through CharacterEvents.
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
  // The amount taken and who struck (or null), after the health has changed.
  Event<float, GameObject*> onDamageTaken;

  // Clamped to zero and the maximum.
  void SetHealth(float value);
  void RestoreHealth() { SetHealth(maxHealth); }
  void TakeDamage(const DamageInfo& damage) override;
  bool IsDead() const override { return dead_; }
  float health() const { return currentHealth; }

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Die();
  bool dead_ = false;
};

}  // namespace torvu
