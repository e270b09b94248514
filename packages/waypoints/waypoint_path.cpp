/*
 * Gathers the route afresh on each call, so it reflects where the object and its children are now.
 * With neither children nor points the result is empty.
 */
#include "packages/waypoints/waypoint_path.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(WaypointPath) {}

std::vector<Vector3> WaypointPath::WorldPoints() const {
  std::vector<Vector3> world;
  const Transform& own = transform();
  if (own.childCount() > 0) {
    // Child positions are already in world space and need no transform.
    for (const Transform* child : own.children()) world.push_back(child->position());
    return world;
  }
  for (Vector3 local : points) world.push_back(own.TransformPoint(local));
  return world;
}

void WaypointPath::VisitFields(FieldVisitor& v) {
  v.Field("points", points);
  v.Field("loop", loop);
}

}  // namespace torvu
