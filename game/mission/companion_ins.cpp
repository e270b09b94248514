/*
 * Places one randomly drawn companion at the spawner's position and rotation, then deactivates the
 * spawner's object.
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
  // A null pick means the list is empty; a picked but unset template is logged separately.
  if (const Asset<Prefab>* companion = Random::Simulation().Pick(companions2)) {
    if (*companion) Instantiate(*companion, transform().position(), transform().rotation());
    else LogError(this, "has an empty companion template");
  } else {
    LogError(this, "has no companion templates");
  }
  // Runs after a failed draw too, so the spawner goes whether or not a companion appeared.
  gameObject()->SetActive(false);
}

void CompanionIns::VisitFields(FieldVisitor& v) { v.Field("companions2", companions2); }

TORVU_COMPONENT(CompanionIns) {
  type.Op("InstantiateCompanion", &CompanionIns::InstantiateCompanion);
  // Reports an empty template list as a data error, ahead of the log at spawn time.
  type.Rule([](const CompanionIns& spawner, TableCheck& check) { check.NotEmpty("companions2", spawner.companions2); });
}

}  // namespace torvu
