/*
 * Builds and blends unit quaternions and direction vectors, with a way out for each degenerate
 * input: zero lengths, parallel axes, equal or opposite directions. Rotations are blended after
 * choosing the nearer of the two signs, and results are normalized again so that rounding errors
 * don't build up when one frame's result feeds the next.
 */
#include "game/camera/camera_math.h"

#include <cmath>

namespace torvu::camera_math {

namespace {
constexpr float kDegrees = 57.2957795f;

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Normalized(Quaternion q) {
  float n = std::sqrt(Dot(q, q));
  if (n < 1e-12f) return Quaternion::identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The rotation whose columns are the given right, up and forward axes.
Quaternion FromAxes(Vector3 r, Vector3 u, Vector3 f) {
  float trace = r.x + u.y + f.z;
  Quaternion q;
  // Each branch divides by a component known to be large, so s stays well away from zero. Unmoved
  // axes have trace 3, so s is 4 and w is 1. A half turn about y has trace -1 and takes the u.y
  // branch, where s is 4 and y is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Normalized(q);
}
}  // namespace

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // A normalized direction has squared length 1, so anything under a half means there was none.
  if (f.sqrMagnitude() < 0.5f) return Quaternion::identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::up(), f);
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f);
  r = r.normalized();
  // Rebuilt from f and r, so the three axes are square to each other even when the given up leans.
  Vector3 u = Vector3::Cross(f, r);
  return FromAxes(r, u, f);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  float cosine = Dot(a, b);
  if (cosine < 0) {
    // q and -q are the same rotation; flipping one takes the shorter way round.
    b = Negated(b);
    cosine = -cosine;
  }
  // Near-equal rotations would divide by a sine close to 0 below, and a straight blend is as good
  // there.
  if (cosine > 0.9995f) return Nlerp(a, b, t);
  float angle = std::acos(Clamp(cosine, -1.0f, 1.0f));
  float s = std::sin(angle);
  float wa = std::sin((1 - t) * angle) / s, wb = std::sin(t * angle) / s;
  return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  if (Dot(a, b) < 0) b = Negated(b);
  return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Vector3 SlerpVector(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  float lengthA = a.magnitude(), lengthB = b.magnitude();
  // A vector without length has no direction to turn from or to.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Vector3::Lerp(a, b, t);
  Vector3 da = a / lengthA, db = b / lengthB;
  float cosine = Clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  // From (1, 0, 0) to (0, 0, 3) at t 0.5 the length is 2 and the turn 45 degrees; a straight blend
  // would cut inside the arc, at about 1.58.
  float length = lengthA + (lengthB - lengthA) * t;
  if (angle < 1e-5f) return Vector3::Lerp(da, db, t).normalized() * length;
  Vector3 axis = Vector3::Cross(da, db);
  if (axis.sqrMagnitude() < 1e-12f) {  // opposite: any axis across them will do
    axis = Vector3::Cross(da, Vector3::up());
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(da, Vector3::right());
  }
  return (Quaternion::AngleAxis(angle * t * kDegrees, axis) * da) * length;
}

float Angle(Quaternion a, Quaternion b) {
  // The dot is the cosine of half the turn, hence the doubling below: 0.7071 gives 45, so 90
  // degrees. The absolute value makes q and -q count as equal.
  float d = std::fabs(Dot(Normalized(a), Normalized(b)));
  return 2 * std::acos(Clamp(d, 0.0f, 1.0f)) * kDegrees;
}

}  // namespace torvu::camera_math
