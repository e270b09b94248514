#pragma once
// A 4x4 matrix for placing meshes and cameras: column-major, as the GPU takes it.
#include <array>

#include "engine/core/math.h"

namespace torvu {

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  // Scale, then rotation, then translation: how a transform places its object.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // A perspective projection onto the unit cube, camera looking along -z.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Scale(Vector3 scale);

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  Vector3 MultiplyPoint(Vector3 point) const;  // with the perspective divide
  Vector3 MultiplyVector(Vector3 direction) const;
  // The inverse of a rotation-and-translation matrix (no scale).
  Matrix4 InverseRigid() const;
};

}  // namespace torvu
