#include "packages/character/character_health.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(CharacterHealth) {
  type.Op("RestoreHealth", &CharacterHealth::RestoreHealth);
  type.Op("SetHealth", &CharacterHealth::SetHealth);
}

void CharacterHealth::Awake() { dead_ = currentHealth <= 0; }

void CharacterHealth::SetHealth(float value) {
  currentHealth = value > maxHealth ? maxHealth : value;
  if (currentHealth <= 0 && !dead_) {
    dead_ = true;
    onDeath.Raise();
  } else if (currentHealth > 0 && dead_) {
    dead_ = false;
    onRevived.Raise();
  }
}

// The dead take no more blows: a corpse is not struck twice.
void CharacterHealth::TakeDamage(const DamageInfo& damage) {
  if (dead_ || !(damage.amount > 0)) return;
  SetHealth(currentHealth - damage.amount);
  onDamageTaken.Raise(damage.amount);
}

void CharacterHealth::VisitFields(FieldVisitor& v) {
  v.Field("maxHealth", maxHealth);
  v.Field("currentHealth", currentHealth);
}

}  // namespace torvu
