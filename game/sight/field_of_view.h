#pragma once
// A horizontal view cone on an object of a mission. Five times a second it
// lists the targets it can see: inside the view radius and the view angle and
// not hidden behind an obstacle. Every frame, after movement, it rebuilds the
// flat mesh that shows the part of the cone nothing blocks, with the edges of
// obstacles found by bisection between neighbouring rays.
//
// Angles are yaws in degrees about the vertical, measured like the object's
// heading: yaw a points along (sin a, 0, cos a).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Mesh;
class MeshRenderer;

// What one ray of the cone met.
struct ViewCastInfo {
  bool hit = false;
  Vector3 point;  // world space: where it hit, or the end of its reach
  float dst = 0;
  float angle = 0;  // global yaw, degrees
};

// The two sides of an obstacle's edge; a zero vector is a side not found.
struct EdgeInfo {
  Vector3 pointA;
  Vector3 pointB;
};

class FieldOfView final : public Component {
 public:
  // However the cone is set, one sweep of the mesh casts at most kMostSteps + 1
  // rays and bisects each edge at most kMostEdgeIterations times: beyond that a
  // float angle no longer moves, and a typing slip in a scene cannot stall a frame.
  static constexpr int kMostSteps = 2048;
  static constexpr int kMostEdgeIterations = 32;
  static constexpr float kSearchDelay = 0.2f;

  float viewRadius = 10;
  float viewAngle = 90;
  int targetMask = 0;
  int obstacleMask = 0;
  std::vector<Ref<GameObject>> visibleTargets;  // the objects of the targets seen by the last search
  float meshResolution = 1;                     // rays per degree
  int edgeResolveIterations = 4;
  float edgeDstThreshold = 0.5f;
  float maskCutawayDst = 0.1f;
  Ref<MeshRenderer> viewMeshFilter;
  std::shared_ptr<Mesh> viewMesh;  // "View Mesh", made when the cone starts

  // Searches every `delay` seconds of game time while the cone is active.
  Routine FindTargetsWithDelay(float delay);
  void FindVisibleTargets();
  void DrawFieldOfView();
  ViewCastInfo ViewCast(float globalAngle) const;
  EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;
  Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

  // viewAngle × meshResolution rounded to the nearest whole number, a half to
  // the even one, held to [0, kMostSteps].
  static int StepCount(float viewAngle, float meshResolution);
  // Rays cast by the last DrawFieldOfView, edges included.
  int raysLastDraw() const { return raysLastDraw_; }

  void Start() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Problems told once each, until they go away, so a bad cone logs a line, not one a frame.
  enum Problem : std::uint8_t {
    kNoReach = 1,
    kNoAngle = 2,
    kNoSteps = 4,
    kTooManySteps = 8,
    kTooManyIterations = 16,
    kNoMeshHolder = 32,
  };

  void LateUpdate() override;
  Mesh& EnsureMesh();
  // How many steps this frame's mesh takes: 0 when there is none to draw.
  int MeshStepCount();
  int EdgeIterations() const;
  bool HasReach() const;
  float Yaw() const;
  void BuildMesh(const std::vector<Vector3>& points);
  void Tell(Problem problem, bool present, const char* message) const;

  std::vector<Vector3> points_;  // kept between frames for its storage
  int raysLastDraw_ = 0;
  mutable int raysCast_ = 0;
  mutable std::uint8_t told_ = 0;
  bool searching_ = false;
  RoutineId search_ = 0;
};

}  // namespace torvu
