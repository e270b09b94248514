/*
 * Picks one of the spawn point's routes at random, wakes the route's object and hands the route to
 * the enemy's WaypointMover; a missing route or mover is logged and the enemy gets none.
 */
#include "game/waves/enemy_spawner.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/waypoints/waypoint_mover.h"
#include "packages/waypoints/waypoint_path.h"

namespace torvu {

void EnemySpawner::DecidePath(GameObject* enemy) {
  if (!enemy) return;
  // An empty list yields no index, which the next check catches before anything is read from
  // pathManagers.
  const std::optional<std::size_t> route = Random::Simulation().PickIndex(pathManagers.size());
  if (!route) {
    LogError(this, "has no routes to send " + enemy->name + " along");
    return;
  }
  // Stored before the route is tested, so the log below can name the empty slot; randValue
  // therefore changes even when no route is followed.
  randValue = static_cast<int>(*route);
  WaypointPath* path = pathManagers[*route].get();
  if (!path) {
    LogError(this, "route " + std::to_string(randValue) + " is missing");
    return;
  }
  path->gameObject()->SetActive(true);
  WaypointMover* mover = enemy->GetComponentInChildren<WaypointMover>(true);
  if (!mover) {
    LogError(this, enemy->name + " has no WaypointMover to follow a route");
    return;
  }
  mover->Follow(path);
}

void EnemySpawner::VisitFields(FieldVisitor& v) {
  v.Field("pathManagers", pathManagers);
  v.Field("randValue", randValue);
}

TORVU_COMPONENT(EnemySpawner) {
  type.Op("DecidePath", &EnemySpawner::DecidePath);
  type.Rule([](const EnemySpawner& gate, TableCheck& check) { check.NotEmpty("pathManagers", gate.pathManagers); });
}

}  // namespace torvu
