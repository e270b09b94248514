/*
 * Turns changes of health into death and revival events. Damage, healing and direct setting all
 * end in SetHealth, where dead_ tells whether a change crosses zero, so setting zero twice raises
 * onDeath once.
 */
#include "packages/character/character_health.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_events.h"
#include "packages/character/player_events.h"

namespace torvu {

TORVU_COMPONENT(CharacterHealth) {
  type.Op("RestoreHealth", &CharacterHealth::RestoreHealth);
  type.Op("SetHealth", &CharacterHealth::SetHealth);
}

void CharacterHealth::Awake() {
  if (!(maxHealth > 0)) {
    LogError(this, "maxHealth " + std::to_string(maxHealth) + " is not positive; 1 is used");
    maxHealth = 1;
  }
  if (currentHealth > maxHealth) currentHealth = maxHealth;
  // A character that starts at zero is dead without onDeath being raised; a later SetHealth above
  // zero still revives it.
  dead_ = currentHealth <= 0;
}

void CharacterHealth::SetHealth(float value) {
  currentHealth = value > maxHealth ? maxHealth : value > 0 ? value : 0;
  if (currentHealth <= 0 && !dead_) {
    Die();
  } else if (currentHealth > 0 && dead_) {
    dead_ = false;
    onRevived.Raise();
  }
}

void CharacterHealth::Die() {
  // Set before the events go out, so a handler that sets the health to zero again does not start a
  // second death.
  dead_ = true;
  onDeath.Raise();
  deathCalls.Invoke();
  if (gameObject()->CompareTag("Player")) CharacterEvents::ReportPlayerDied();
}

// The dead take no more blows: a corpse is not struck twice.
void CharacterHealth::TakeDamage(const DamageInfo& damage) {
  if (dead_ || !(damage.amount > 0)) return;
  // A killing blow therefore raises onDeath before onDamageTaken. The full amount is reported: a
  // blow of 30 at health 10 reports 30.
  SetHealth(currentHealth - damage.amount);
  onDamageTaken.Raise(damage.amount, damage.source);
  PlayerEvents::Report(gameObject(), PlayerEvents::onDamageTaken());
}

void CharacterHealth::VisitFields(FieldVisitor& v) {
  v.Field("maxHealth", maxHealth);
  v.Field("currentHealth", currentHealth);
  v.Field("deathCalls", deathCalls);
}

}  // namespace torvu
