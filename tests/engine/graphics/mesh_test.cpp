/*
 * Exercises Mesh through a small quad: which triangle lists count as drawable, how normals are
 * computed from the winding, what is drawn when the stored normals do not fit, and how edits
 * change the revision. Broken index lists are set on purpose, since a mesh accepts them and
 * reports the problem through IsDrawable.
 */
#include "engine/graphics/mesh.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

Mesh Quad() {
  // A square in the xz plane, clockwise seen from above.
  return Mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3});
}

TEST(MeshTest, DrawableOnlyWithWholeTrianglesOfExistingVertices) {
  struct Case {
    const char* what;
    std::vector<int> triangles;
    bool drawable;
    const char* reasonMentions;
  };
  const Case cases[] = {
      {"two triangles", {0, 1, 2, 0, 2, 3}, true, ""},
      {"no triangles", {}, true, ""},
      {"a loose index", {0, 1, 2, 0}, false, "whole number"},
      {"index one past the end", {0, 1, 4}, false, "index 4 at 2"},
      {"negative index", {0, -1, 2}, false, "index -1 at 1"},
  };
  for (const Case& c : cases) {
    Mesh mesh = Quad();
    mesh.name = "ground";
    // Quad has four vertices, so valid indices run from 0 to 3 and index 4 is the first one past
    // the end.
    mesh.SetTriangles(c.triangles);
    std::string reason;
    EXPECT_EQ(mesh.IsDrawable(&reason), c.drawable) << c.what;
    if (!c.drawable) {
      EXPECT_NE(reason.find(c.reasonMentions), std::string::npos) << c.what << ": " << reason;
      EXPECT_NE(reason.find("ground"), std::string::npos) << "the reason names the mesh: " << reason;
    }
  }
}

TEST(MeshTest, RecalculatedNormalsFaceTheClockwiseSide) {
  Mesh mesh = Quad();
  // For triangle 0, 1, 2 the edges (0,0,1) and (1,0,1) cross to (0,1,0), so clockwise seen from
  // above means a normal pointing up.
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 4u);
  for (Vector3 n : mesh.normals()) {
    EXPECT_NEAR(n.y, 1, 1e-5f);
    EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
  }
}

TEST(MeshTest, SharedVertexNormalWeighsFacesByArea) {
  // A large face up and a tiny face towards +x share vertex 0.
  Mesh mesh({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}}, {0, 1, 2, 0, 3, 4});
  mesh.RecalculateNormals();
  Vector3 shared = mesh.normals()[0];
  // The edge cross products are (0,100,0) and (0.01,0,0), so their sum is almost straight up.
  // Averaging unit normals instead would give y near 0.71 and fail.
  EXPECT_GT(shared.y, 0.99f);
  EXPECT_GT(shared.x, 0) << "the small face still leans it a little";
}

TEST(MeshTest, NormalsForDrawingFillInWhenTheGivenOnesDoNotFit) {
  Mesh mesh = Quad();
  mesh.SetNormals({{0, 1, 0}});  // one normal for four vertices
  auto normals = mesh.NormalsForDrawing();
  ASSERT_EQ(normals.size(), 4u);
  EXPECT_NEAR(normals[3].y, 1, 1e-5f);

  // Index 9 has no vertex, so normals cannot be computed from the faces, yet the drawing code
  // still needs an array as long as the vertices.
  mesh.SetTriangles({0, 1, 9});
  EXPECT_EQ(mesh.NormalsForDrawing().size(), 4u) << "a broken mesh still gets one normal per vertex";
  mesh.RecalculateNormals();
  // The one normal left is the one given by SetNormals, which also shows that NormalsForDrawing
  // did not store its filled-in result in the mesh.
  EXPECT_EQ(mesh.normals().size(), 1u) << "a broken mesh keeps its normals";
}

TEST(MeshTest, EveryEditGivesARevisionNoOtherMeshHas) {
  Mesh a = Quad(), b = Quad(), c;
  EXPECT_NE(a.revision(), b.revision());
  EXPECT_NE(b.revision(), c.revision());
  auto before = a.revision();
  // The contents stay the same, but the revision must still change: it counts edits and does not
  // compare data.
  a.SetVertices(a.vertices());
  EXPECT_NE(a.revision(), before);
  before = a.revision();
  a.Clear();
  EXPECT_NE(a.revision(), before);
  EXPECT_TRUE(a.vertices().empty() && a.triangles().empty() && a.normals().empty());
}

}  // namespace
}  // namespace torvu
