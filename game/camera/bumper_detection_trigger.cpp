/*
 * Gathers touching colliders from enter and exit events, and filters them only when asked about an
 * overlap. A collider that has since been disabled, or an ignore list that has since changed, is
 * therefore judged by its present state without needing a new event.
 */
#include "game/camera/bumper_detection_trigger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/registry.h"

namespace torvu {

void BumperDetectionTrigger::SetIgnores(const std::vector<Ref<GameObject>>& objects,
                                        const std::vector<std::string>& types) {
  ignoredObjects_ = objects;
  ignoredTypes_ = types;
}

bool BumperDetectionTrigger::IsOverlapping() const {
  return std::any_of(inside_.begin(), inside_.end(), [this](const Ref<Collider>& c) {
    return c && c->isActiveAndEnabled() && !Ignored(*c);
  });
}

void BumperDetectionTrigger::OnTriggerEnter(Collider* other) {
  if (!other) return;
  for (const Ref<Collider>& c : inside_)
    if (c.get() == other) return;
  inside_.emplace_back(other);
}

void BumperDetectionTrigger::OnTriggerExit(Collider* other) {
  // Also sweeps out references that have gone empty, since no later exit could match them by
  // pointer.
  std::erase_if(inside_, [other](const Ref<Collider>& c) { return !c || c.get() == other; });
}

// Contacts don't outlive the component's active time; the list fills again from new enter events.
void BumperDetectionTrigger::OnDisable() { inside_.clear(); }

bool BumperDetectionTrigger::Ignored(const Collider& collider) const {
  const Transform& touched = collider.gameObject()->transform();
  for (const Ref<GameObject>& object : ignoredObjects_)
    if (object && touched.IsChildOf(&object->transform())) return true;
  for (const auto& component : collider.gameObject()->components()) {
    const ComponentType* type = Registry::Get().Of(*component);
    // Names are compared exactly, and a component without a registered type can't be ignored this
    // way.
    if (type && std::find(ignoredTypes_.begin(), ignoredTypes_.end(), type->name) != ignoredTypes_.end()) return true;
  }
  return false;
}

TORVU_COMPONENT(BumperDetectionTrigger) {}

}  // namespace torvu
