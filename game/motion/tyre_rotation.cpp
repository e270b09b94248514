/*
 * Each Update turns the object by rotationVector times speed: (1, 0, 0) with speed 5 gives 5
 * degrees about its own x axis, and speed 0 leaves it still.
 */
#include "game/motion/tyre_rotation.h"

#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/motion/local_rotation.h"

namespace torvu {

void TyreRotation::Update() { RotateInOwnFrame(transform(), rotationVector * speed); }

void TyreRotation::VisitFields(FieldVisitor& v) {
  v.Field("rotationVector", rotationVector);
  v.Field("speed", speed);
}

TORVU_COMPONENT(TyreRotation) {}

}  // namespace torvu
