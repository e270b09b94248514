/*
 * Exposes the bound calls as the field "calls", which OnEnable in the header invokes.
 */
#include "game/presentation/calls_on_enable.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void CallsOnEnable::VisitFields(FieldVisitor& v) { v.Field("calls", calls); }

TORVU_COMPONENT(CallsOnEnable) {}

}  // namespace torvu
