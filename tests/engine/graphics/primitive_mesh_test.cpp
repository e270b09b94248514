/*
 * Runs the same checks over each built-in shape listed in the table at the end: its bounds, the
 * winding and normals of its faces, the round trip of its name, and the sharing of its mesh. The
 * table holds the expected bounds and says whether the shape encloses the origin, which decides if
 * the outward test applies.
 */
#include "engine/graphics/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace torvu {
namespace {

struct Bounds {
  Vector3 min, max;
};

// The mesh must have at least one vertex, because the first one seeds both corners. Seeding with
// zero instead would give a wrong box for a shape that does not reach the origin.
Bounds BoundsOf(const Mesh& mesh) {
  Bounds b{mesh.vertices().front(), mesh.vertices().front()};
  for (Vector3 v : mesh.vertices()) {
    b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
    b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
  }
  return b;
}

struct ShapeCase {
  PrimitiveType type;
  Bounds bounds;
  bool closedAroundOrigin;  // every face looks away from the middle of the shape
};

class PrimitiveShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShape, HasItsDocumentedSize) {
  const ShapeCase& c = GetParam();
  Bounds b = BoundsOf(*PrimitiveMesh(c.type));
  for (auto [got, want] : {std::pair{b.min, c.bounds.min}, std::pair{b.max, c.bounds.max}}) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << PrimitiveName(c.type);
    EXPECT_NEAR(got.y, want.y, 1e-4f) << PrimitiveName(c.type);
    EXPECT_NEAR(got.z, want.z, 1e-4f) << PrimitiveName(c.type);
  }
}

TEST_P(PrimitiveShape, FacesWindClockwiseFromOutsideAndAgreeWithTheirNormals) {
  const ShapeCase& c = GetParam();
  auto mesh = PrimitiveMesh(c.type);
  // These two assertions stop the test before the loop, which indexes vertices and normals without
  // checks of its own.
  ASSERT_TRUE(mesh->IsDrawable());
  ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  int faces = 0;
  for (std::size_t i = 0; i < t.size(); i += 3) {
    Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
    // The order of the edges matters: b - a crossed with d - a points to the side from which the
    // triangle looks clockwise. Swapping them would flip the sign of the checks below.
    Vector3 area = Vector3::Cross(b - a, d - a);
    // A triangle without area has no direction to normalize, so it must be caught before face is
    // used.
    ASSERT_GT(area.magnitude(), 1e-7f) << PrimitiveName(c.type) << " triangle " << i / 3 << " has no area";
    ++faces;
    Vector3 face = area.normalized();
    for (int k = 0; k < 3; ++k) {
      // Vertex normals on curved shapes are not parallel to the flat face, so the limit is loose:
      // 0.2 allows unit normals to lean up to about 78 degrees, but never to the back.
      ASSERT_GT(Vector3::Dot(face, mesh->normals()[t[i + k]]), 0.2f)
          << PrimitiveName(c.type) << " triangle " << i / 3 << " vertex " << k;
    }
    if (c.closedAroundOrigin) {
      // The centroid serves as the outward direction, which works only with the origin inside the
      // shape. The plane lies in y = 0, so its dot product would be 0 and fail.
      ASSERT_GT(Vector3::Dot(face, (a + b + d) / 3), 0) << PrimitiveName(c.type) << " triangle " << i / 3;
    }
  }
  // An empty triangle list passes IsDrawable and skips the loop, so without this count a shape
  // with no faces would succeed.
  EXPECT_GT(faces, 0);
}

TEST_P(PrimitiveShape, NameReadsBackAndMeshIsShared) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(ParsePrimitive(PrimitiveName(c.type)), c.type);
  // Compares the returned pointers, not the contents: two requests must yield the same mesh
  // object.
  EXPECT_EQ(PrimitiveMesh(c.type), PrimitiveMesh(c.type));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShape,
    ::testing::Values(ShapeCase{PrimitiveType::Plane, {{-5, 0, -5}, {5, 0, 5}}, false},
                      ShapeCase{PrimitiveType::Box, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, true},
                      ShapeCase{PrimitiveType::Sphere, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, true},
                      ShapeCase{PrimitiveType::Capsule, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}, true},
                      ShapeCase{PrimitiveType::Cylinder, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}, true},
                      ShapeCase{PrimitiveType::Cone, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, true},
                      ShapeCase{PrimitiveType::Flag, {{-0.03f, 0, -0.03f}, {0.93f, 2.5f, 0.03f}}, false}),
    [](const auto& info) { return std::string(PrimitiveName(info.param.type)); });

TEST(PrimitiveNames, UnknownNamesAreRefused) {
  for (const char* name : {"", "Box", "cube", "box ", "mesh"}) EXPECT_FALSE(ParsePrimitive(name)) << name;
}

}  // namespace
}  // namespace torvu
