#pragma once
// The screens and popups of the main-menu scene.
#include <cstdint>

namespace torvu {

enum class MenuNames : std::int32_t {
  MAIN_MENU = 0,
  GEAR_SELECTION = 1,
  MODE_SELECTION = 2,
  LEVEL_SELECTION = 3,
  CHARACTER_SELECTION = 4,
  HORSE_SELECTION = 5,
};

// 6, 8, 9 and 10 are not used.
enum class SubMenuNames : std::int32_t {
  NAME_PANEL = 0,
  PRIVACY_POLICY = 1,
  LANGUAGE_POPUP = 2,
  SETTING_POPUP = 3,
  STORE = 4,
  INFO_POPUP = 5,
  LOADING = 7,
  GRENADE_STORE = 11,
  HEALTH_KIT_STORE = 12,
  DAILY_REWARD = 13,
  LEVEL_UP_POPUP = 14,
};

}  // namespace torvu
