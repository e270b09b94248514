#pragma once
// Wave enemies of defend the base: how they die and what kind they are.
#include <cstdint>

namespace torvu {

enum class DeathType : std::int32_t { Animation = 0, Ragdoll = 1 };

enum class DefendBaseEnemyType : std::int32_t { SimpleEnemy = 0, RunningEnemy = 1, GaintEnemy = 2 };

}  // namespace torvu
