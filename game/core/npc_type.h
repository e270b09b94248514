#pragma once
// The kind of a minimap marker. MiniMapActivator names this type as its own nested NPCType.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class NPCType : std::int32_t { Companion = 0, Enemy = 1, Horse = 2, Waypoint = 3 };

inline constexpr EnumName<NPCType> kNPCTypeNames[] = {
    {NPCType::Companion, "Companion"}, {NPCType::Enemy, "Enemy"}, {NPCType::Horse, "Horse"}, {NPCType::Waypoint, "Waypoint"}};
constexpr std::span<const EnumName<NPCType>> EnumNames(NPCType) { return kNPCTypeNames; }

}  // namespace torvu
