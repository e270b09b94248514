#pragma once
// The kind of a minimap marker. MiniMapActivator names this type as its own nested NPCType.
#include <cstdint>

namespace torvu {

enum class NPCType : std::int32_t { Companion = 0, Enemy = 1, Horse = 2, Waypoint = 3 };

}  // namespace torvu
