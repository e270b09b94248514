#pragma once
// How a level is played: its clock, and on foot or mounted.
#include <cstdint>

namespace torvu {

enum class LevelMode : std::int32_t { Timed = 0, Unlimited = 1 };

enum class LevelType : std::int32_t { WarriorWithoutHorse = 0, WarriorWithHorse = 1 };

}  // namespace torvu
