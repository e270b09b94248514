#include "game/level_tasks/zone_helpers.h"

#include "engine/physics/collider.h"

namespace torvu {

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (GameObject* o = object.get()) o->SetActive(active);
}

bool IsPlayer(const Collider* other) { return other && other->gameObject()->CompareTag("Player"); }

}  // namespace torvu
