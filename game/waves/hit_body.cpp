#include "game/waves/hit_body.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/mode_rules.h"
#include "game/waves/damage_manager.h"
#include "packages/character/character_events.h"

namespace torvu {
void HitBody::OnEnable() { CharacterEvents::onProjectileHit().Add(this, &HitBody::ProjectileStruck); }

void HitBody::OnDisable() { CharacterEvents::onProjectileHit().Remove(this, &HitBody::ProjectileStruck); }

void HitBody::Start() {
  // A reference set beforehand wins over the search.
  if (!damageManage) damageManage = gameObject()->GetComponentInParent<DamageManager>();
}

// Has no mode test of its own, so a caller other than the projectile event does damage in any
// mode.
void HitBody::OnHit() {
  if (DamageManager* health = damageManage.get()) health->ApplyDamage(suffix);
}

void HitBody::ProjectileStruck(GameObject* struck) {
  // Only the wave modes' enemies are hurt zone by zone; elsewhere an arrow's
  // damage is the character package's own business.
  if (struck == gameObject() && CurrentModeRules().arrowsStrikeHitZones) OnHit();
}

void HitBody::VisitFields(FieldVisitor& v) {
  v.Field("damageManage", damageManage);
  v.Field("suffix", suffix);
  v.Field("DamageMult", DamageMult);
}

TORVU_COMPONENT(HitBody) { type.Op("OnHit", &HitBody::OnHit); }

}  // namespace torvu
