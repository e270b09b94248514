/*
 * Keeps health and the dead flag in step: TakeDamage and SetHealth both end in Die when health
 * runs out, and SetHealth with a positive value clears the flag again.
 */
#include "packages/ai/ai_health.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(AIHealth) {
  type.Op("Restore", &AIHealth::Restore);
  type.Op("SetHealth", &AIHealth::SetHealth);
}

void AIHealth::Awake() {
  if (!(maxHealth > 0)) {
    LogError(this, "maxHealth " + std::to_string(maxHealth) + " is not positive; 1 is used");
    maxHealth = 1;
  }
  if (currentHealth > maxHealth) currentHealth = maxHealth;
  // A character that starts at zero is dead without onDead being raised.
  dead_ = currentHealth <= 0;
}

void AIHealth::TakeDamage(float amount, GameObject* source) {
  if (dead_ || !(amount > 0)) return;
  currentHealth -= amount;
  onDamaged.Raise(amount, source);
  // Health and flag are read again because an onDamaged handler may have restored or killed it.
  if (currentHealth <= 0 && !dead_) Die();
}

void AIHealth::Restore() { SetHealth(maxHealth); }

void AIHealth::SetHealth(float value) {
  currentHealth = value > maxHealth ? maxHealth : value;
  if (currentHealth <= 0) {
    if (!dead_) Die();
    return;
  }
  dead_ = false;
}

void AIHealth::Die() {
  currentHealth = 0;
  dead_ = true;
  onDead.Raise();
}

void AIHealth::VisitFields(FieldVisitor& v) {
  v.Field("maxHealth", maxHealth);
  v.Field("currentHealth", currentHealth);
}

}  // namespace torvu
