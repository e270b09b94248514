/*
 * Lists of objects are switched while empty references are skipped, and a collider is matched to
 * the player by climbing to the root of its hierarchy and then searching down from there.
 */
#include "game/level_tasks/zone_helpers.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace torvu {

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (GameObject* o = object.get()) o->SetActive(active);
}

namespace {
// Searches depth first and does not test the object itself, which IsPlayer has already done. An
// inactive child is skipped with everything below it.
bool HoldsThePlayer(const Transform& object) {
  for (const Transform* child : object.children())
    if (child->gameObject()->activeInHierarchy() && (child->gameObject()->CompareTag("Player") || HoldsThePlayer(*child)))
      return true;
  return false;
}
}  // namespace

bool IsPlayer(const Collider* other) {
  if (!other) return false;
  const Transform* at = &other->transform();
  for (;; at = at->parent()) {
    if (at->gameObject()->CompareTag("Player")) return true;
    if (!at->parent()) break;
  }
  // The loop stops with `at` on the root, so this search covers the whole tree, including branches
  // beside the collider's own.
  return HoldsThePlayer(*at);
}

}  // namespace torvu
