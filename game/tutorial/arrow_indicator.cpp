/*
 * Switches on the guiding arrow when the tutorial's second instruction panel is closed, or logs an
 * error if no arrow object has been set.
 */
#include "game/tutorial/arrow_indicator.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void ArrowIndicator::ShowArrow() {
  if (GameObject* shown = arrow.get()) shown->SetActive(true);
  else LogError(this, "has no arrow to show");
}

void ArrowIndicator::VisitFields(FieldVisitor& v) { v.Field("arrow", arrow); }

TORVU_COMPONENT(ArrowIndicator) { type.Op("ShowArrow", &ArrowIndicator::ShowArrow); }

}  // namespace torvu
