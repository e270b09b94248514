#pragma once
// Turning an object in its own frame by Euler angles, as the spinning props do.
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace torvu {

inline void RotateInOwnFrame(Transform& transform, Vector3 degrees) {
  transform.localRotation = transform.localRotation * Quaternion::Euler(degrees);
}

}  // namespace torvu
