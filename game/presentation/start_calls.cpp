/*
 * Invokes the scene's bound calls from Start, and exposes them as the field "calls".
 */
#include "game/presentation/start_calls.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(StartCalls) {}

void StartCalls::Start() { calls.Invoke(); }

void StartCalls::VisitFields(FieldVisitor& v) { v.Field("calls", calls); }

}  // namespace torvu
