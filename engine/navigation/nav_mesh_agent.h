#pragma once
// A character that walks the navigation mesh: given a destination it finds the
// way, keeps clear of the other agents and the walls, and stops when near
// enough. Its object's position follows it, `baseOffset` above the mesh.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/enum_names.h"

namespace torvu {

// How hard an agent works to steer around the others: each grade tries fewer
// velocities than the one after it, and None walks straight at its path.
enum class ObstacleAvoidanceType {
  NoObstacleAvoidance,
  LowQualityObstacleAvoidance,
  MedQualityObstacleAvoidance,
  GoodQualityObstacleAvoidance,
  HighQualityObstacleAvoidance,
};

inline constexpr EnumName<ObstacleAvoidanceType> kObstacleAvoidanceTypeNames[] = {
    {ObstacleAvoidanceType::NoObstacleAvoidance, "NoObstacleAvoidance"},
    {ObstacleAvoidanceType::LowQualityObstacleAvoidance, "LowQualityObstacleAvoidance"},
    {ObstacleAvoidanceType::MedQualityObstacleAvoidance, "MedQualityObstacleAvoidance"},
    {ObstacleAvoidanceType::GoodQualityObstacleAvoidance, "GoodQualityObstacleAvoidance"},
    {ObstacleAvoidanceType::HighQualityObstacleAvoidance, "HighQualityObstacleAvoidance"}};
constexpr std::span<const EnumName<ObstacleAvoidanceType>> EnumNames(ObstacleAvoidanceType) {
  return kObstacleAvoidanceTypeNames;
}

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;         // metres a second at most
  float acceleration = 8;     // metres a second, each second
  float stoppingDistance = 0; // it stops this near its destination
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  bool updateRotation = true;  // turns the object to face where it walks
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  // Halts the agent where it is; the destination is kept for when it goes on.
  bool isStopped = false;

  // False when the destination is nowhere near the mesh or the agent is off it.
  bool SetDestination(Vector3 target);
  void ResetPath();
  // Moves the agent to `position` at once; false when that is off the mesh.
  bool Warp(Vector3 position);

  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Along the path to the destination; 0 without one.
  float remainingDistance() const;
  Vector3 velocity() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class NavigationSystem;
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool haltedInCrowd_ = false;
  bool arrived_ = false;
  bool reportedOffMesh_ = false;
  Vector3 destination_;
  Vector3 placed_;  // where the agent last put its object
  float sentSpeed_ = -1, sentAcceleration_ = -1, sentRadius_ = -1, sentHeight_ = -1;
  ObstacleAvoidanceType sentAvoidance_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
};

}  // namespace torvu
