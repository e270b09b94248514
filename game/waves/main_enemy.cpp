/*
 * Registers a component whose one operation, MainEnemyKilled, does nothing when called.
 */
#include "game/waves/main_enemy.h"

#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(MainEnemy) { type.Op("MainEnemyKilled", &MainEnemy::MainEnemyKilled); }

}  // namespace torvu
