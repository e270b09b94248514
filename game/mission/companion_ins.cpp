/*
 * Creates one randomly picked companion at the spawner's position and rotation, then deactivates
 * the spawner's object, which also happens when the list or the picked template is empty and only
 * an error is logged.
 */
#include "game/mission/companion_ins.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void CompanionIns::InstantiateCompanion() {
  if (companions2.empty()) {
    LogError(this, "has no companion templates");
  } else {
    // The pick is used as an index, so the range has to leave out its upper end: three templates
    // give 0, 1 or 2.
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(companions2.size())));
    if (companions2[pick]) Instantiate(companions2[pick], transform().position(), transform().rotation());
    else LogError(this, "has an empty companion template");
  }
  gameObject()->SetActive(false);
}

void CompanionIns::VisitFields(FieldVisitor& v) { v.Field("companions2", companions2); }

TORVU_COMPONENT(CompanionIns) {
  type.Op("InstantiateCompanion", &CompanionIns::InstantiateCompanion);
}

}  // namespace torvu
