#include "game/level_tasks/zone_helpers.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace torvu {

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (GameObject* o = object.get()) o->SetActive(active);
}

namespace {
bool CarriesPlayer(const Transform& carrier) {
  for (const Transform* child : carrier.children())
    if (child->gameObject()->CompareTag("Player") || CarriesPlayer(*child)) return true;
  return false;
}
}  // namespace

bool IsPlayer(const Collider* other) {
  if (!other) return false;
  const GameObject* object = other->gameObject();
  return object->CompareTag("Player") || CarriesPlayer(object->transform());
}

}  // namespace torvu
