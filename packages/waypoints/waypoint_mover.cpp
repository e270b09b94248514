/*
 * Moves an object along a path in fixed steps. Each step turns the current speed into a distance
 * budget and spends it point by point, with next_ holding the index of the point being walked to.
 * StopMoving keeps that index, so StartMoving resumes there, while SetPath resets it.
 */
#include "packages/waypoints/waypoint_mover.h"

#include <cmath>
#include <vector>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/waypoints/waypoint_path.h"

namespace torvu {

TORVU_COMPONENT(WaypointMover) {
  type.Op("StartMoving", &WaypointMover::StartMoving);
  type.Op("StopMoving", &WaypointMover::StopMoving);
  type.Op("Crawl", &WaypointMover::Crawl);
  type.Op("StandUp", &WaypointMover::StandUp);
}

void WaypointMover::Start() {
  if (moveOnStart) StartMoving();
}

void WaypointMover::SetPath(WaypointPath* newPath) {
  path = newPath;
  next_ = 0;
}

void WaypointMover::StartMoving() {
  if (!path) {
    LogError(this, "no path to move along");
    return;
  }
  moving_ = true;
}

void WaypointMover::StopMoving() { moving_ = false; }

void WaypointMover::Follow(WaypointPath* newPath) {
  SetPath(newPath);
  StartMoving();
}

void WaypointMover::Crawl() {
  // A second Crawl would otherwise save the lowered height as the standing one.
  if (crawling_) return;
  crawling_ = true;
  standingHeight_ = transform().localScale.y;
  transform().localScale.y = standingHeight_ * Clamp(crawlHeightFactor, 0.05f, 1.0f);
}

void WaypointMover::StandUp() {
  if (!crawling_) return;
  crawling_ = false;
  transform().localScale.y = standingHeight_;
}

void WaypointMover::FixedUpdate() {
  if (!moving_) return;
  if (!path) return StopMoving();
  // Asked for anew each step, so points that move are followed.
  const std::vector<Vector3> points = path->WorldPoints();
  // After a finished walk next_ stays past the last point, so starting again without SetPath ends
  // at once.
  if (points.empty() || next_ >= static_cast<int>(points.size())) return ReachEnd();
  float budget = currentSpeed() * Time::fixedDeltaTime();
  Vector3 at = transform().position();
  // A budget of 0.04 with a point 0.03 away lands on it and carries 0.01 towards the next, so
  // corners cost no speed.
  while (budget > 0 && next_ < static_cast<int>(points.size())) {
    const Vector3 to = points[static_cast<std::size_t>(next_)] - at;
    const float distance = to.magnitude();
    // Yaw in degrees from the horizontal direction: x 1, z 0 gives 90. Practically on the point,
    // the old facing stays.
    if (distance > 1e-5f) transform().SetRotation(Quaternion::Euler({0, std::atan2(to.x, to.z) * 57.2957795f, 0}));
    if (distance > budget) {
      at += to * (budget / distance);
      budget = 0;
    } else {
      at = points[static_cast<std::size_t>(next_)];
      budget -= distance;
      ++next_;
      if (next_ == static_cast<int>(points.size()) && path->loop) next_ = 0;
    }
  }
  transform().SetPosition(at);
  if (next_ >= static_cast<int>(points.size())) ReachEnd();
}

void WaypointMover::ReachEnd() {
  // Cleared first, so a listener may call Follow and keep the mover going.
  moving_ = false;
  onPathEnd.Invoke();
}

void WaypointMover::VisitFields(FieldVisitor& v) {
  v.Field("path", path);
  v.Field("speed", speed);
  v.Field("crawlSpeedFactor", crawlSpeedFactor);
  v.Field("crawlHeightFactor", crawlHeightFactor);
  v.Field("moveOnStart", moveOnStart);
  v.Field("onPathEnd", onPathEnd);
}

}  // namespace torvu
