/*
 * Aims at the object's current position in every late update, and leaves the rotation alone while
 * obj is empty.
 */
#include "game/camera/camera_look_at.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void CameraLookAt::LateUpdate() {
  if (GameObject* looked = obj.get()) transform().LookAt(looked->transform().position());
}

void CameraLookAt::VisitFields(FieldVisitor& v) { v.Field("obj", obj); }

TORVU_COMPONENT(CameraLookAt) {}

}  // namespace torvu
