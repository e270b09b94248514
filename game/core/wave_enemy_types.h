/*
 * Defines two independent enums, each with a name table that its EnumNames overload returns.
 */
#pragma once
// Wave enemies of defend the base: how they die and what kind they are.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class DeathType : std::int32_t { Animation = 0, Ragdoll = 1 };

// A new enumerator also needs a row in kDefendBaseEnemyTypeNames; the compiler does not check that
// the two agree.
enum class DefendBaseEnemyType : std::int32_t { SimpleEnemy = 0, RunningEnemy = 1, GaintEnemy = 2 };

inline constexpr EnumName<DeathType> kDeathTypeNames[] = {{DeathType::Animation, "Animation"},
                                                          {DeathType::Ragdoll, "Ragdoll"}};
// The span points into an array with static storage, so callers may keep it.
constexpr std::span<const EnumName<DeathType>> EnumNames(DeathType) { return kDeathTypeNames; }

inline constexpr EnumName<DefendBaseEnemyType> kDefendBaseEnemyTypeNames[] = {
    {DefendBaseEnemyType::SimpleEnemy, "SimpleEnemy"},
    {DefendBaseEnemyType::RunningEnemy, "RunningEnemy"},
    {DefendBaseEnemyType::GaintEnemy, "GaintEnemy"}};
constexpr std::span<const EnumName<DefendBaseEnemyType>> EnumNames(DefendBaseEnemyType) {
  return kDefendBaseEnemyTypeNames;
}

}  // namespace torvu
