/*
 * Runs two separate paths over the same radius, angle and obstacle mask. A coroutine begun in
 * Start refills visibleTargets after each delay, while LateUpdate sweeps rays from one side of the
 * cone to the other and turns their end points into a triangle fan. Where neighbouring rays
 * disagree, FindEdge adds points between them, so the rim follows obstacle corners without a
 * denser sweep. Both paths check the reach first, and problems go through Tell, which remembers
 * what it has logged.
 */
#include "game/sight/field_of_view.h"

#include <cmath>
#include <string>

#include "engine/core/component_log.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 57.29578f;
// Below this squared length a point counts as the zero vector: an edge side not found.
constexpr float kZeroPointSqr = 9.99999944e-11f;

bool IsZeroPoint(Vector3 point) { return point.sqrMagnitude() < kZeroPointSqr; }

// Differences shorter than this have no direction.
Vector3 DirectionOf(Vector3 v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero();
}

float DegreesBetween(Vector3 from, Vector3 to) {
  const float lengths = from.magnitude() * to.magnitude();
  if (lengths < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
  return std::acos(Clamp(Vector3::Dot(from, to) / lengths, -1.0f, 1.0f)) * kRad2Deg;
}

bool Positive(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

int FieldOfView::StepCount(float viewAngle, float meshResolution) {
  const float product = viewAngle * meshResolution;
  if (!(product > 0)) return 0;  // also NaN
  // Capped before the cast, because converting a float too large for an int is undefined. Below
  // the cap, 90 degrees at 1 ray per degree gives 90 steps, and a product of 2.5 gives 2.
  if (product >= static_cast<float>(kMostSteps)) return kMostSteps;
  return static_cast<int>(std::rint(product));  // the default rounding: a half goes to the even neighbour
}

void FieldOfView::Start() {
  // The mesh must exist before the holder takes it; later frames refill this same mesh, so the
  // holder is not assigned again.
  EnsureMesh();
  if (MeshRenderer* holder = viewMeshFilter.get()) holder->mesh = viewMesh;
  else Tell(kNoMeshHolder, true, "has no viewMeshFilter to show its cone in; the cone is computed but not drawn");
  searching_ = true;
  search_ = StartCoroutine(FindTargetsWithDelay(kSearchDelay));
}

// The engine stops an object's routines when it is deactivated; a cone that
// comes back (a pooled enemy handed out again) searches again from then on,
// once: a cone only switched off and on again still has its search.
void FieldOfView::OnEnable() {
  // Before Start has run there is no search to renew, and Start will begin the first one.
  if (!searching_) return;
  StopCoroutine(search_);
  search_ = StartCoroutine(FindTargetsWithDelay(kSearchDelay));
}

Routine FieldOfView::FindTargetsWithDelay(float delay) {
  for (;;) {
    // The wait comes first, so the first search runs one delay after the routine starts.
    co_await WaitForSeconds(delay);
    FindVisibleTargets();
  }
}

void FieldOfView::LateUpdate() { DrawFieldOfView(); }

bool FieldOfView::HasReach() const {
  const bool usable = Positive(viewRadius);
  Tell(kNoReach, !usable, "has no usable viewRadius; it sees nothing and draws no cone");
  return usable;
}

void FieldOfView::FindVisibleTargets() {
  visibleTargets.clear();
  if (!HasReach()) return;
  const Vector3 position = transform().position();
  const Vector3 forward = transform().forward();
  for (Collider* collider : Physics::OverlapSphere(position, viewRadius, targetMask)) {
    GameObject* target = collider->gameObject();
    const Vector3 toTarget = target->transform().position() - position;
    const Vector3 dirToTarget = DirectionOf(toTarget);
    // Half the angle lies on each side: a viewAngle of 90 accepts less than 45 degrees from
    // forward. This is measured in three dimensions, unlike the flat mesh. A target exactly at the
    // eye has no direction and measures 0.
    if (!(DegreesBetween(forward, dirToTarget) < viewAngle / 2)) continue;
    // The ray ends at the target's own position, so an obstacle behind it does not hide it.
    if (!Physics::Raycast(position, dirToTarget, nullptr, toTarget.magnitude(), obstacleMask))
      visibleTargets.emplace_back(target);
  }
}

Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += Yaw();
  const float radians = angleInDegrees * kDeg2Rad;
  return {std::sin(radians), 0, std::cos(radians)};
}

// The inverse of DirFromAngle: a forward of (1, 0, 0) gives 90 degrees. Any tilt of the object is
// ignored, which keeps the sweep horizontal.
float FieldOfView::Yaw() const {
  const Vector3 forward = transform().forward();
  return std::atan2(forward.x, forward.z) * kRad2Deg;
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
  ++raysCast_;
  const Vector3 dir = DirFromAngle(globalAngle, true);
  const Vector3 origin = transform().position();
  RaycastHit hit;
  if (Physics::Raycast(origin, dir, &hit, viewRadius, obstacleMask)) return {true, hit.point, hit.distance, globalAngle};
  // A miss reports the full radius as its distance, so two misses never differ by the edge
  // threshold.
  return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

int FieldOfView::EdgeIterations() const {
  const bool tooMany = edgeResolveIterations > kMostEdgeIterations;
  Tell(kTooManyIterations, tooMany, "edgeResolveIterations is above 32; each edge is bisected 32 times");
  return tooMany ? kMostEdgeIterations : edgeResolveIterations;
}

// Each step halves the angle between a ray on the near side of the edge and
// one beyond it; a ray counts as near when it agrees with the first ray given.
EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
  float minAngle = minViewCast.angle;
  float maxAngle = maxViewCast.angle;
  EdgeInfo edge;
  const int iterations = EdgeIterations();
  for (int i = 0; i < iterations; ++i) {
    const float angle = (minAngle + maxAngle) / 2;
    const ViewCastInfo newViewCast = ViewCast(angle);
    // Agreement needs the same hit result and a similar distance, so the gap between a near wall
    // and a far one is also an edge. Starting from rays at 10 and 11 degrees, 4 iterations narrow
    // the gap to 1/16 of a degree.
    const bool dstThresholdExceeded = std::fabs(minViewCast.dst - newViewCast.dst) > edgeDstThreshold;
    if (newViewCast.hit == minViewCast.hit && !dstThresholdExceeded) {
      minAngle = angle;
      edge.pointA = newViewCast.point;
    } else {
      maxAngle = angle;
      edge.pointB = newViewCast.point;
    }
  }
  return edge;
}

int FieldOfView::MeshStepCount() {
  if (!HasReach()) return 0;
  const bool hasAngle = Positive(viewAngle);
  Tell(kNoAngle, !hasAngle, "has no usable viewAngle; it sees nothing and draws no cone");
  if (!hasAngle) return 0;
  const int steps = StepCount(viewAngle, meshResolution);
  Tell(kNoSteps, steps == 0, "viewAngle x meshResolution rounds to no step; the cone is not drawn");
  // The extra half leaves out products such as 2048.3, which round to 2048 anyway and lose nothing
  // to the cap.
  Tell(kTooManySteps, viewAngle * meshResolution >= static_cast<float>(kMostSteps) + 0.5f,
       "viewAngle x meshResolution is above 2048 steps; the cone is drawn with 2048");
  return steps;
}

void FieldOfView::DrawFieldOfView() {
  raysCast_ = 0;
  Mesh& mesh = EnsureMesh();
  const int stepCount = MeshStepCount();
  if (stepCount <= 0) {
    // Emptied so that the last drawn cone does not stay visible.
    mesh.Clear();
    raysLastDraw_ = 0;
    return;
  }
  const float stepAngleSize = viewAngle / static_cast<float>(stepCount);
  const float firstAngle = Yaw() - viewAngle / 2;
  points_.clear();
  ViewCastInfo oldViewCast;
  // Both ends are included, so N steps cast N + 1 rays: with yaw 30 and viewAngle 90 they run from
  // -15 to 75 degrees.
  for (int i = 0; i <= stepCount; ++i) {
    const ViewCastInfo newViewCast = ViewCast(firstAngle + stepAngleSize * static_cast<float>(i));
    if (i > 0) {
      const bool dstThresholdExceeded = std::fabs(oldViewCast.dst - newViewCast.dst) > edgeDstThreshold;
      if (oldViewCast.hit != newViewCast.hit || (oldViewCast.hit && newViewCast.hit && dstThresholdExceeded)) {
        const EdgeInfo edge = FindEdge(oldViewCast, newViewCast);
        // Edge points go in before the new ray's point, near side first, because BuildMesh joins
        // neighbours in list order and needs rising angles.
        if (!IsZeroPoint(edge.pointA)) points_.push_back(edge.pointA);
        if (!IsZeroPoint(edge.pointB)) points_.push_back(edge.pointB);
      }
    }
    points_.push_back(newViewCast.point);
    oldViewCast = newViewCast;
  }
  BuildMesh(points_);
  raysLastDraw_ = raysCast_;
}

// A fan around the object's own origin through the points, in its local frame,
// the rim pushed forward a little so it reaches under what it stops at.
void FieldOfView::BuildMesh(const std::vector<Vector3>& points) {
  const Transform& frame = transform();
  // The extra vertex, index 0, keeps its zero value and is the tip of the fan.
  std::vector<Vector3> vertices(points.size() + 1);
  for (std::size_t k = 0; k < points.size(); ++k)
    vertices[k + 1] = frame.InverseTransformPoint(points[k]) + Vector3{0, 0, maskCutawayDst};
  std::vector<int> triangles;
  if (points.size() >= 2) {
    triangles.reserve(3 * (points.size() - 1));
    // N points make N - 1 triangles: four give (0,1,2), (0,2,3) and (0,3,4).
    for (int k = 0; k + 2 <= static_cast<int>(points.size()); ++k) {
      triangles.push_back(0);
      triangles.push_back(k + 1);
      triangles.push_back(k + 2);
    }
  }
  Mesh& mesh = EnsureMesh();
  // The point count varies between frames, so old triangles are dropped before a possibly shorter
  // vertex list replaces the one they index.
  mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.RecalculateNormals();
}

// Made on first need, since DrawFieldOfView can be called without Start having run.
Mesh& FieldOfView::EnsureMesh() {
  if (!viewMesh) {
    viewMesh = std::make_shared<Mesh>();
    viewMesh->name = "View Mesh";
  }
  return *viewMesh;
}

// Each problem owns one bit of told_. A repeated check must also report when all is well, because
// that clears the bit and lets a relapse be logged again.
void FieldOfView::Tell(Problem problem, bool present, const char* message) const {
  if (!present) {
    told_ &= static_cast<std::uint8_t>(~problem);
    return;
  }
  if (told_ & problem) return;
  told_ |= problem;
  LogError(this, message);
}

void FieldOfView::VisitFields(FieldVisitor& v) {
  v.Field("viewRadius", viewRadius);
  v.Field("viewAngle", viewAngle);
  v.Field("targetMask", targetMask);
  v.Field("obstacleMask", obstacleMask);
  v.Field("visibleTargets", visibleTargets);
  v.Field("meshResolution", meshResolution);
  v.Field("edgeResolveIterations", edgeResolveIterations);
  v.Field("edgeDstThreshold", edgeDstThreshold);
  v.Field("maskCutawayDst", maskCutawayDst);
  v.Field("viewMeshFilter", viewMeshFilter);
}

TORVU_COMPONENT(FieldOfView) {
  type.Op("FindVisibleTargets", &FieldOfView::FindVisibleTargets).Op("DrawFieldOfView", &FieldOfView::DrawFieldOfView);
}

}  // namespace torvu
