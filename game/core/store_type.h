#pragma once
// The scene a store panel lives in.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class StoreType : std::int32_t { Menu = 0, Gameplay = 1 };

inline constexpr EnumName<StoreType> kStoreTypeNames[] = {{StoreType::Menu, "Menu"}, {StoreType::Gameplay, "Gameplay"}};
constexpr std::span<const EnumName<StoreType>> EnumNames(StoreType) { return kStoreTypeNames; }

}  // namespace torvu
