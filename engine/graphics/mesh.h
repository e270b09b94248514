#pragma once
// Geometry built at run time from vertices and triangles (three vertex indices each).
// Front faces wind clockwise seen from outside, as in the rest of the left-handed world.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace torvu {

class Mesh {
 public:
  Mesh();
  Mesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetTriangles(std::vector<int> triangles);
  // One normal per vertex: the area-weighted average of the faces that share it.
  void RecalculateNormals();
  void Clear();

  // True when the triangles come in whole threes and name existing vertices;
  // otherwise false with the reason. Meshes that fail are not drawn.
  bool IsDrawable(std::string* reason = nullptr) const;
  // The normals to draw with: the given ones when there is one per vertex, else computed.
  std::vector<Vector3> NormalsForDrawing() const;
  // Changes with every edit, and is never shared by two meshes, so a drawing
  // cache can tell a mesh it has uploaded from a changed or different one.
  std::uint64_t revision() const { return revision_; }

 private:
  void Touch();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
  std::uint64_t revision_ = 0;
};

// The normal of the face a, b, c when it winds clockwise seen from outside.
inline Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) { return Vector3::Cross(b - a, c - a).normalized(); }

}  // namespace torvu
