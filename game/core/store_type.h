#pragma once
// The scene a store panel lives in.
#include <cstdint>

namespace torvu {

enum class StoreType : std::int32_t { Menu = 0, Gameplay = 1 };

}  // namespace torvu
