#pragma once
// Turning and easing for the follow camera: a rotation that looks along a
// direction with a given up, and interpolation of rotations and of points
// seen as arrows from the world's origin.
#include "engine/core/math.h"

namespace torvu::camera_math {

// Looks along `forward` with `up` as near to up as it can be. Without a
// direction it stays at identity; with `up` along `forward` it takes the
// world's up (or, looking straight up or down, the world's forward).
Quaternion LookRotation(Vector3 forward, Vector3 up);
// Along the shorter arc, `t` clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Straight between the two and back to unit length: cheaper, and uneven in speed.
Quaternion Nlerp(Quaternion a, Quaternion b, float t);
// Direction turned by the angle between them, length eased in a line; `t` clamped.
Vector3 SlerpVector(Vector3 a, Vector3 b, float t);
float Angle(Quaternion a, Quaternion b);  // degrees

}  // namespace torvu::camera_math
