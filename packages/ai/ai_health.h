#pragma once
// The health of a character the AI drives (or of a dummy it fights): it
// dies once when health falls to zero, and lives again when restored.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "packages/ai/damageable.h"

namespace torvu {

class AIHealth final : public Component, public Damageable {
 public:
  float maxHealth = 100;
  float currentHealth = 100;

  // Raised after health drops: the amount and who struck (or null).
  Event<float, GameObject*> onDamaged;
  // Raised once when health reaches zero; again only after a Restore.
  Event<> onDead;

  void TakeDamage(float amount, GameObject* source) override;
  bool isDead() const override { return dead_; }
  void Restore();
  // Sets health outright: zero or below kills, above zero brings back to life.
  void SetHealth(float value);

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Die();
  bool dead_ = false;
};

}  // namespace torvu
