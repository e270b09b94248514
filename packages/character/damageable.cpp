/*
 * Climbs from the given object through its parents and returns the first damageable component not
 * already being destroyed, so a hit on a limb finds the body's health.
 */
#include "packages/character/damageable.h"

#include "engine/core/game_object.h"

namespace torvu {

IDamageable* FindDamageable(GameObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* damageable = dynamic_cast<IDamageable*>(c.get()); damageable && !c->IsDestroyPending()) return damageable;
  return nullptr;
}

}  // namespace torvu
