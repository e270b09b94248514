// Collider shapes as Bullet builds them, and back as triangles for the navigation mesh.
#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/mesh.h"
#include "engine/physics/bullet_world.h"

namespace torvu {

namespace {

// Mirrored objects have negative scale, which must not make a size negative.
Vector3 Absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Largest(Vector3 v) { return std::max({v.x, v.y, v.z}); }
float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// Scale can shrink a size towards nothing; Bullet wants something to work with.
constexpr float kThinnest = 1e-3f;

// Bullet's capsules stay round, so the larger of the two scales across the axis sets the radius.
// With direction 1, radius 0.5, height 2 and scale (2, 1, 3), across is 3 and the radius 1.5.
std::unique_ptr<btCollisionShape> Capsule(const ColliderShape& source, Vector3 scale) {
  const int axis = source.direction;
  const float across = std::max(Component(scale, (axis + 1) % 3), Component(scale, (axis + 2) % 3));
  const float radius = std::max(source.radius * across, kThinnest);
  // Bullet counts only the stretch between the centres of the round ends, so both radii come off:
  // height 2 and radius 0.5 leave 1. A capsule wider than it is high would go below zero and
  // becomes a ball.
  const float between = std::max(source.height * Component(scale, axis) - 2 * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
  return std::make_unique<btCapsuleShape>(radius, between);
}

BuiltShape Triangles(const ColliderShape& source, Vector3 scale) {
  BuiltShape built;
  std::string reason;
  if (!source.mesh) {
    built.problem = "no mesh (give it one, or a MeshRenderer)";
    return built;
  }
  // The order matters: with no triangles IsDrawable is not asked, reason stays empty, and the
  // fallback text is used.
  if (source.mesh->triangles().empty() || !source.mesh->IsDrawable(&reason)) {
    built.problem = reason.empty() ? "the mesh has no triangles" : reason;
    return built;
  }
  // Bullet's array keeps pointers into these vectors. Both must be filled before the array is made
  // and not grow afterwards; on the heap they keep their address when the result is moved.
  auto triangles = std::make_unique<MeshTriangles>();
  for (Vector3 v : source.mesh->vertices()) {
    const Vector3 scaled = Vector3::Scale(v, scale);
    triangles->vertices.insert(triangles->vertices.end(), {scaled.x, scaled.y, scaled.z});
  }
  triangles->indices = source.mesh->triangles();
  triangles->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles->indices.size() / 3), triangles->indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(source.mesh->vertices().size()), triangles->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  // The shape reads its triangles through the array and does not own it, so built.mesh has to stay
  // alive with it.
  built.shape = std::make_unique<btBvhTriangleMeshShape>(triangles->array.get(), true);
  built.mesh = std::move(triangles);
  return built;
}

// Corners are not shared between triangles: each call adds three vertices and their indices, so
// the second triangle is 3, 4, 5.
void AppendTriangle(StaticGeometry& out, Vector3 a, Vector3 b, Vector3 c) {
  const int first = static_cast<int>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), {a, b, c});
  out.triangles.insert(out.triangles.end(), {first, first + 1, first + 2});
}

void AppendMesh(const btTransform& at, const MeshTriangles& mesh, StaticGeometry& out) {
  // The stored corners already carry the scale, so only the object's turn and position are
  // applied.
  auto vertex = [&](int index) {
    const btScalar* v = &mesh.vertices[static_cast<std::size_t>(index) * 3];
    return FromBullet(at * btVector3(v[0], v[1], v[2]));
  };
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    AppendTriangle(out, vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]), vertex(mesh.indices[i + 2]));
}

// A convex shape's hull, each face turned away from the middle.
void AppendHull(const btTransform& at, const btConvexShape& shape, StaticGeometry& out) {
  btShapeHull hull(&shape);
  // When no hull can be built, the shape adds nothing to the geometry.
  if (!hull.buildHull(shape.getMargin())) return;
  const btVector3* vertices = hull.getVertexPointer();
  const unsigned int* indices = hull.getIndexPointer();
  // The average of the corners lies inside a convex hull, so it can tell which side of a face is
  // out.
  btVector3 middle(0, 0, 0);
  for (int i = 0; i < hull.numVertices(); ++i) middle += vertices[i];
  middle /= btScalar(std::max(hull.numVertices(), 1));
  for (int i = 0; i + 2 < hull.numIndices(); i += 3) {
    btVector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    // With the middle at zero, a (0, 0, 1), b (0, 1, 1) and c (1, 0, 1) give a normal of (0, 0,
    // -1), which points inwards; the dot product is -1 and swapping b and c turns the face round.
    if ((b - a).cross(c - a).dot(a - middle) < 0) std::swap(b, c);
    AppendTriangle(out, FromBullet(at * a), FromBullet(at * b), FromBullet(at * c));
  }
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& source, Vector3 scale) {
  scale = Absolute(scale);
  BuiltShape built;
  switch (source.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      const Vector3 half = Vector3::Scale(source.size, scale) * 0.5f;
      built.shape = std::make_unique<btBoxShape>(
          btVector3(std::max(half.x, kThinnest), std::max(half.y, kThinnest), std::max(half.z, kThinnest)));
      break;
    }
    case ColliderShape::Kind::Sphere:
      // A ball cannot be stretched, so the largest scale counts: radius 0.5 at (1, 3, 2) gives
      // 1.5.
      built.shape = std::make_unique<btSphereShape>(std::max(source.radius * Largest(scale), kThinnest));
      break;
    case ColliderShape::Kind::Capsule:
      built.shape = Capsule(source, scale);
      break;
    case ColliderShape::Kind::Mesh:
      return Triangles(source, scale);
  }
  return built;
}

// The object's user pointer must be its PhysicsBody, as it is used without a test. Shapes that are
// neither a mesh nor convex add nothing.
void AppendTriangles(const btCollisionObject& object, StaticGeometry& out) {
  const PhysicsBody& body = *BodyOf(&object);
  if (body.shape.mesh) AppendMesh(object.getWorldTransform(), *body.shape.mesh, out);
  else if (auto* convex = dynamic_cast<const btConvexShape*>(object.getCollisionShape()))
    AppendHull(object.getWorldTransform(), *convex, out);
}

}  // namespace torvu
