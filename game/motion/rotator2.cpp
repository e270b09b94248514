/*
 * Applies the same Euler turn on every Update without scaling by frame time, so the visible speed
 * follows the frame rate.
 */
#include "game/motion/rotator2.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/motion/local_rotation.h"

namespace torvu {

void Rotator2::Update() { RotateInOwnFrame(transform(), {x, y, z}); }

void Rotator2::VisitFields(FieldVisitor& v) {
  v.Field("x", x);
  v.Field("y", y);
  v.Field("z", z);
}

TORVU_COMPONENT(Rotator2) {}

}  // namespace torvu
