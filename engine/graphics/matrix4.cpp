/*
 * Builds and combines 4x4 matrices, indexed by row and column, that act on column vectors with the
 * translation in the last column. A product applies its right-hand matrix first. TRS, Scale and
 * InverseRigid write only some entries and need a default Matrix4 to be the identity.
 */
#include "engine/graphics/matrix4.h"

#include <cmath>

namespace torvu {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Each column is where a scaled unit axis lands after rotation, so a point is scaled first, then
  // rotated, then moved.
  Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                     rotation * Vector3{0, 0, scale.z}};
  Matrix4 result;
  for (int column = 0; column < 3; ++column) {
    result.at(0, column) = axes[column].x;
    result.at(1, column) = axes[column].y;
    result.at(2, column) = axes[column].z;
  }
  result.at(0, 3) = position.x;
  result.at(1, 3) = position.y;
  result.at(2, 3) = position.z;
  return result;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  constexpr float toRad = 3.14159265358979f / 180.0f;
  float f = 1.0f / std::tan(verticalFovDegrees * toRad * 0.5f);
  Matrix4 result;
  result.m.fill(0);
  result.at(0, 0) = f / aspect;
  result.at(1, 1) = f;
  result.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  result.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  // Puts -z into w, so the later division shrinks things with distance; a view z of -nearPlane
  // ends at -1 and -farPlane at 1.
  result.at(3, 2) = -1;
  return result;
}

Matrix4 Matrix4::Scale(Vector3 scale) {
  Matrix4 result;
  result.at(0, 0) = scale.x;
  result.at(1, 1) = scale.y;
  result.at(2, 2) = scale.z;
  return result;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 result;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
      result.at(row, column) = sum;
    }
  return result;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w of 0, as for a point in the camera's own plane under Perspective, cannot divide, so the
  // point comes back undivided.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vector3 Matrix4::MultiplyVector(Vector3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4 Matrix4::InverseRigid() const {
  // The rotation's inverse is its transpose; the translation is rotated back and negated.
  Matrix4 result;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) result.at(row, column) = at(column, row);
  Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
  // MultiplyVector leaves out the translation column, so only the transpose acts: with no
  // rotation, t of (0, 0, -10) gives a translation of (0, 0, 10).
  Vector3 back = result.MultiplyVector(t);
  result.at(0, 3) = -back.x;
  result.at(1, 3) = -back.y;
  result.at(2, 3) = -back.z;
  return result;
}

}  // namespace torvu
