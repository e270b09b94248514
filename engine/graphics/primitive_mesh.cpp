/*
 * Builds the built-in shapes as meshes and hands out one shared copy of each. PrimitiveMesh looks
 * in a static table and on a miss calls Build, whose per-shape functions feed a MeshBuilder with
 * quads, boxes, discs and bands and end with Finish. The enum's numeric values index both the name
 * table and the mesh table. Faces that need different normals at a common corner get separate
 * vertices there, which keeps hard edges sharp.
 */
#include "engine/graphics/primitive_mesh.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace torvu {

namespace {
constexpr float kPi = 3.14159265358979f;
// Enough facets to read as round at game distances; software drawing pays for every one.
constexpr int kRoundSegments = 16;
constexpr int kCapRings = 4;

// Must stay in the order of PrimitiveType, because names and values are converted by casting the
// index.
constexpr std::array<std::string_view, 7> kNames{"plane", "box", "sphere", "capsule", "cylinder", "cone", "flag"};

// Collects vertices and triangles; every face is turned to wind clockwise
// seen from the side its outward direction points to.
class MeshBuilder {
 public:
  // Positions and normals are pushed together so that the two arrays stay parallel; the returned
  // index is what Triangle takes.
  int Vertex(Vector3 position, Vector3 normal) {
    vertices_.push_back(position);
    normals_.push_back(normal.normalized());
    return static_cast<int>(vertices_.size()) - 1;
  }
  // Callers may give the corners in either order. For the plane's first triangle, (-5,0,-5),
  // (5,0,-5), (5,0,5), the cross product is (0,-100,0); its dot product with up is negative, so b
  // and c are swapped.
  void Triangle(int a, int b, int c, Vector3 outward) {
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  // A flat four-sided face, corners in order around it.
  void Quad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
    int a = Vertex(p0, normal), b = Vertex(p1, normal), c = Vertex(p2, normal), d = Vertex(p3, normal);
    Triangle(a, b, c, normal);
    Triangle(a, c, d, normal);
  }
  void Box(Vector3 center, Vector3 size) {
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.0f, 1.0f}) {
        Vector3 n{axis == 0 ? side : 0, axis == 1 ? side : 0, axis == 2 ? side : 0};
        // Two directions across the face.
        Vector3 u{axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0, axis == 0 ? 1.0f : 0};
        // For the +x face n is (1,0,0) and u is (0,0,1), which gives v = (0,-1,0). Scaling by the
        // half size turns u and v into offsets from the face's centre to its edges.
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = center + Vector3::Scale(n, h);
        Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
        Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
      }
  }
  // A disc facing `normal` (up or down) at height y.
  void Disc(float y, float radius, Vector3 normal) {
    int middle = Vertex({0, y, 0}, normal);
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < kRoundSegments; ++i) Vertex(OnCircle(i, radius, y), normal);
    // The remainder closes the fan: with 16 segments the last triangle joins rim vertex 15 to rim
    // vertex 0.
    for (int i = 0; i < kRoundSegments; ++i) Triangle(middle, first + i, first + (i + 1) % kRoundSegments, normal);
  }
  // A band of quads between two rows of kRoundSegments + 1 vertices (the seam is doubled).
  void Band(int lowRow, int highRow, Vector3 center) {
    for (int i = 0; i < kRoundSegments; ++i) {
      int a = lowRow + i, b = lowRow + i + 1, c = highRow + i + 1, d = highRow + i;
      Vector3 mid = (vertices_[a] + vertices_[c]) * 0.5f;
      Vector3 outward = mid - Vector3{center.x, mid.y, center.z};
      // A midpoint on the vertical axis has no horizontal offset to point outward, so the
      // direction from the centre is used instead.
      if (outward.sqrMagnitude() < 1e-8f) outward = mid - center;
      // At a pole one row is a single point: half of each quad has no area.
      if (!IsPoint(vertices_[a], vertices_[b])) Triangle(a, b, c, outward);
      if (!IsPoint(vertices_[c], vertices_[d])) Triangle(a, c, d, outward);
    }
  }
  // Adds 17 vertices for 16 segments; the remainder puts the last exactly on the first. Radial
  // normals ignore height, as a cylinder's side needs, and leave sphereCenter unused; otherwise
  // normals point away from sphereCenter.
  int Row(float y, float radius, Vector3 sphereCenter, bool radialNormals) {
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i <= kRoundSegments; ++i) {
      Vector3 p = OnCircle(i % kRoundSegments, radius, y);
      Vector3 n = radialNormals ? Vector3{p.x, 0, p.z} : p - sphereCenter;
      Vertex(p, n);
    }
    return first;
  }
  static bool IsPoint(Vector3 p, Vector3 q) { return (p - q).sqrMagnitude() < 1e-10f; }
  static Vector3 OnCircle(int i, float radius, float y) {
    float angle = 2 * kPi * static_cast<float>(i) / kRoundSegments;
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
  }
  // Moves the arrays out of the builder, so it must be the last call on it.
  std::shared_ptr<Mesh> Finish(std::string_view name) {
    auto mesh = std::make_shared<Mesh>(std::move(vertices_), std::move(triangles_));
    mesh->SetNormals(std::move(normals_));
    mesh->name = std::string(name);
    return mesh;
  }
  const std::vector<Vector3>& vertices() const { return vertices_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<int> triangles_;
};

// Two half spheres of `radius` joined by a cylinder of `straight` length, centred on the origin.
void RoundedBody(MeshBuilder& b, float radius, float straight) {
  float top = straight * 0.5f;
  std::vector<int> rows;
  for (int ring = kCapRings; ring >= -kCapRings; --ring) {
    // Latitude from the top pole (ring kCapRings) to the bottom one.
    float latitude = static_cast<float>(ring) / kCapRings * kPi * 0.5f;
    float centerY = ring >= 0 ? top : -top;
    // For the capsule (radius 0.5, straight 1), ring 4 is the pole at y = 1, and ring 2, at 45
    // degrees, lies at y = 0.5 + 0.354 with a radius of 0.354.
    float y = centerY + radius * std::sin(latitude);
    rows.push_back(b.Row(y, radius * std::cos(latitude), {0, centerY, 0}, false));
    // The equator is needed twice, once per half sphere, so that the straight part has a row at
    // each end. A sphere skips the second row, which would coincide with the first.
    if (ring == 0 && straight > 0) rows.push_back(b.Row(-top, radius, {0, -top, 0}, false));
  }
  // Rows were added from top to bottom, so the later one is the lower.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) b.Band(rows[i + 1], rows[i], {0, 0, 0});
}

std::shared_ptr<Mesh> BuildPlane() {
  MeshBuilder b;
  b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, Vector3::up());
  return b.Finish("plane");
}

std::shared_ptr<Mesh> BuildBox() {
  MeshBuilder b;
  b.Box({0, 0, 0}, {1, 1, 1});
  return b.Finish("box");
}

std::shared_ptr<Mesh> BuildSphere() {
  MeshBuilder b;
  RoundedBody(b, 0.5f, 0);
  return b.Finish("sphere");
}

std::shared_ptr<Mesh> BuildCapsule() {
  MeshBuilder b;
  RoundedBody(b, 0.5f, 1);
  return b.Finish("capsule");
}

std::shared_ptr<Mesh> BuildCylinder() {
  MeshBuilder b;
  int low = b.Row(-1, 0.5f, {}, true);
  int high = b.Row(1, 0.5f, {}, true);
  b.Band(low, high, {});
  // The discs bring their own rim vertices with vertical normals, while the side keeps its radial
  // ones, so the rim shades as a hard edge.
  b.Disc(1, 0.5f, Vector3::up());
  b.Disc(-1, 0.5f, -Vector3::up());
  return b.Finish("cylinder");
}

std::shared_ptr<Mesh> BuildCone() {
  MeshBuilder b;
  constexpr float radius = 0.5f, height = 1;
  // The slant's normal leans up by the angle whose tangent is radius / height.
  float rise = radius / height;
  for (int i = 0; i < kRoundSegments; ++i) {
    Vector3 p0 = MeshBuilder::OnCircle(i, radius, -0.5f), p1 = MeshBuilder::OnCircle(i + 1, radius, -0.5f);
    Vector3 mid = (p0 + p1) * 0.5f;
    // At the base the horizontal part has length 0.5 and the vertical part is 0.5 * 0.5 = 0.25,
    // which gives the wanted ratio of 0.5.
    Vector3 n0{p0.x, rise * radius, p0.z}, n1{p1.x, rise * radius, p1.z}, nTip{mid.x, rise * radius, mid.z};
    // Each side has its own tip vertex, because the normal there differs from side to side.
    int a = b.Vertex(p0, n0), c = b.Vertex(p1, n1), tip = b.Vertex({0, 0.5f, 0}, nTip);
    b.Triangle(a, c, tip, Vector3{mid.x, 0, mid.z});
  }
  b.Disc(-0.5f, radius, -Vector3::up());
  return b.Finish("cone");
}

std::shared_ptr<Mesh> BuildFlag() {
  MeshBuilder b;
  constexpr float poleHeight = 2.5f, poleWidth = 0.06f;
  b.Box({0, poleHeight * 0.5f, 0}, {poleWidth, poleHeight, poleWidth});
  // The cloth's centre is at x = 0.48 and it is 0.9 wide, so it starts at 0.03, exactly the pole's
  // side. In height it spans 1.925 to 2.475, just below the pole's top.
  b.Box({0.45f + poleWidth * 0.5f, poleHeight - 0.3f, 0}, {0.9f, 0.55f, 0.02f});
  return b.Finish("flag");
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Box: return BuildBox();
    case PrimitiveType::Sphere: return BuildSphere();
    case PrimitiveType::Capsule: return BuildCapsule();
    case PrimitiveType::Cylinder: return BuildCylinder();
    case PrimitiveType::Cone: return BuildCone();
    case PrimitiveType::Flag: return BuildFlag();
  }
  // Reached only for a value outside the enum.
  return BuildBox();
}
}  // namespace

std::string_view PrimitiveName(PrimitiveType type) {
  auto index = static_cast<std::size_t>(type);
  // An out-of-range value is named after the same shape that PrimitiveMesh falls back to.
  return index < kNames.size() ? kNames[index] : "box";
}

std::optional<PrimitiveType> ParsePrimitive(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, kNames.size()> built;
  auto index = static_cast<std::size_t>(type);
  // Must come before the table is read, as an out-of-range value would index past its end.
  if (index >= built.size()) index = static_cast<std::size_t>(PrimitiveType::Box);
  if (!built[index]) built[index] = Build(static_cast<PrimitiveType>(index));
  return built[index];
}

}  // namespace torvu
