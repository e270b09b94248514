/*
 * Holds triangle geometry that can be edited at run time, checks it before use and derives one
 * normal per vertex. Each setter replaces a whole array and then takes a fresh number from one
 * shared counter, so a cache that compares revisions notices the edit. The setters accept bad
 * indices; IsDrawable finds them, and both callers of ComputeNormals ask it first because that
 * function indexes the vertices unchecked.
 */
#include "engine/graphics/mesh.h"

#include <atomic>

namespace torvu {

namespace {
// Atomic, so meshes made on different threads still get different numbers; the first one handed
// out is 1.
std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  std::vector<Vector3> sums(vertices.size());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Unnormalised: a larger face weighs more.
    Vector3 weighted = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    sums[a] += weighted;
    sums[b] += weighted;
    sums[c] += weighted;
  }
  for (Vector3& n : sums) n = n.normalized();
  return sums;
}
}  // namespace

Mesh::Mesh() : revision_(NextRevision()) {}

Mesh::Mesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)), revision_(NextRevision()) {}

void Mesh::Touch() { revision_ = NextRevision(); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  Touch();
}

void Mesh::RecalculateNormals() {
  if (!IsDrawable()) return;
  normals_ = ComputeNormals(vertices_, triangles_);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  triangles_.clear();
  Touch();
}

bool Mesh::IsDrawable(std::string* reason) const {
  auto fail = [&](std::string why) {
    if (reason) *reason = "mesh '" + name + "': " + why;
    return false;
  };
  if (triangles_.size() % 3 != 0)
    return fail(std::to_string(triangles_.size()) + " triangle indices is not a whole number of triangles");
  for (std::size_t i = 0; i < triangles_.size(); ++i)
    if (triangles_[i] < 0 || static_cast<std::size_t>(triangles_[i]) >= vertices_.size())
      return fail("index " + std::to_string(triangles_[i]) + " at " + std::to_string(i) + " is outside its " +
                  std::to_string(vertices_.size()) + " vertices");
  return true;
}

std::vector<Vector3> Mesh::NormalsForDrawing() const {
  // Only the counts are compared, so normals set before a SetVertices of equal length stay in use
  // until they are set or recalculated.
  if (normals_.size() == vertices_.size()) return normals_;
  // With bad indices nothing can be computed, but the result still has one entry per vertex.
  if (!IsDrawable()) return std::vector<Vector3>(vertices_.size(), Vector3::up());
  return ComputeNormals(vertices_, triangles_);
}

}  // namespace torvu
