/*
 * On each Update the object is turned to where lookObject stands at that moment, so a moving
 * target is followed; with no target or startLooking off, its rotation is left alone.
 */
#include "game/motion/look_at.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void LookAt::Update() {
  GameObject* looked = lookObject.get();
  if (looked && startLooking) transform().LookAt(looked->transform().position());
}

void LookAt::VisitFields(FieldVisitor& v) {
  v.Field("lookObject", lookObject);
  v.Field("startLooking", startLooking);
}

TORVU_COMPONENT(LookAt) {
  type.Op("SetLookObject", &LookAt::SetLookObject);
  type.Op("StartLook", &LookAt::StartLook);
  type.Op("StoptLook", &LookAt::StoptLook);
}

}  // namespace torvu
