/*
 * Gives two level enums a table of value names each, and an EnumNames overload that returns it.
 * The overload's argument serves only to pick the table by type, so generic code can pass any
 * value of the enum.
 */
#pragma once
// How a level is played: its clock, and on foot or mounted.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class LevelMode : std::int32_t { Timed = 0, Unlimited = 1 };
inline constexpr EnumName<LevelMode> kLevelModeNames[] = {{LevelMode::Timed, "Timed"}, {LevelMode::Unlimited, "Unlimited"}};
constexpr std::span<const EnumName<LevelMode>> EnumNames(LevelMode) { return kLevelModeNames; }

enum class LevelType : std::int32_t { WarriorWithoutHorse = 0, WarriorWithHorse = 1 };
inline constexpr EnumName<LevelType> kLevelTypeNames[] = {{LevelType::WarriorWithoutHorse, "WarriorWithoutHorse"},
                                                          {LevelType::WarriorWithHorse, "WarriorWithHorse"}};
constexpr std::span<const EnumName<LevelType>> EnumNames(LevelType) { return kLevelTypeNames; }

}  // namespace torvu
