/*
 * Writes a number handed in by the caller to a text label and keeps no count itself; with no label
 * it does nothing.
 */
#include "game/mission/kill_counter.h"

#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void KillCounter::SetCounter(int value) {
  if (Text* label = countText.get()) label->SetText(std::to_string(value));
}

void KillCounter::VisitFields(FieldVisitor& v) { v.Field("countText", countText); }

TORVU_COMPONENT(KillCounter) { type.Op("SetCounter", &KillCounter::SetCounter); }

}  // namespace torvu
