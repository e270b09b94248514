/*
 * Pins down the order in which a Matrix4 applies its parts: scale, then rotation, then translation
 * within one TRS matrix, and right factor before left factor in a product. Results go through
 * ExpectNear because the rotations bring in float rounding.
 */
#include "engine/graphics/matrix4.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Matrix4Test, TrsScalesThenRotatesThenMoves) {
  Matrix4 place = Matrix4::TRS({10, 0, 0}, Quaternion::Euler({0, 90, 0}), {2, 1, 1});
  // (1,0,0) scaled to (2,0,0), turned 90 degrees about y to (0,0,-2), moved by 10 along x.
  ExpectNear(place.MultiplyPoint({1, 0, 0}), {10, 0, -2});
  // A direction has no position, so the move by 10 is left out and x stays 0.
  ExpectNear(place.MultiplyVector({1, 0, 0}), {0, 0, -2});
}

TEST(Matrix4Test, InverseRigidUndoesRotationAndTranslation) {
  Matrix4 place = Matrix4::TRS({3, -4, 5}, Quaternion::Euler({30, 45, 10}), Vector3::one());
  Matrix4 back = place.InverseRigid();
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.5f, 9}})
    ExpectNear(back.MultiplyPoint(place.MultiplyPoint(p)), p);
  Matrix4 both = back * place;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(both.at(row, column), row == column ? 1 : 0, 1e-5f) << row << "," << column;
}

TEST(Matrix4Test, ProductAppliesTheRightHandMatrixFirst) {
  Matrix4 move = Matrix4::TRS({1, 0, 0}, Quaternion::identity(), Vector3::one());
  Matrix4 grow = Matrix4::Scale({3, 3, 3});
  // Growing first gives (3,3,3), then the move gives (4,3,3). The other order moves to (2,1,1)
  // first and grows that to (6,3,3).
  ExpectNear((move * grow).MultiplyPoint({1, 1, 1}), {4, 3, 3});
  ExpectNear((grow * move).MultiplyPoint({1, 1, 1}), {6, 3, 3});
}

}  // namespace
}  // namespace torvu
