/*
 * Listens for projectile hits while enabled and answers each with an effect borrowed from the
 * object pool. The effect is placed at the struck object's position plus an offset, and its return
 * is scheduled in the same call.
 */
#include "game/pool/hit_effect_spawner.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/pool/object_pool.h"
#include "packages/character/character_events.h"

namespace torvu {

void HitEffectSpawner::OnEnable() { CharacterEvents::onProjectileHit().Add(this, &HitEffectSpawner::ProjectileStruck); }

// Undoes the subscription made in OnEnable, so a disabled spawner gets no more hits.
void HitEffectSpawner::OnDisable() {
  CharacterEvents::onProjectileHit().Remove(this, &HitEffectSpawner::ProjectileStruck);
}

void HitEffectSpawner::ProjectileStruck(GameObject* struck) { ShowHit(struck); }

GameObject* HitEffectSpawner::ShowHit(GameObject* struck) {
  if (!struck) return nullptr;
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool) {
    // Logged once until a pool is found again, as hits can come in quick succession.
    if (!toldNoPool_) LogError(this, "no object pool in the scene to take hit effects from");
    toldNoPool_ = true;
    return nullptr;
  }
  toldNoPool_ = false;
  GameObject* effect = pool->GetObjectForType(effectType, onlyPooled, struck->transform().position() + offset);
  // The pool may be empty with onlyPooled set, or may not know the type.
  if (!effect) return nullptr;
  // A lifetime typed negative (or not a number) still gives the effect back, at once.
  pool->PoolObject(effect, lifetime > 0 ? lifetime : 0.0f);
  return effect;
}

void HitEffectSpawner::VisitFields(FieldVisitor& v) {
  v.Field("effectType", effectType);
  v.Field("lifetime", lifetime);
  v.Field("offset", offset);
  v.Field("onlyPooled", onlyPooled);
}

TORVU_COMPONENT(HitEffectSpawner) {}

}  // namespace torvu
