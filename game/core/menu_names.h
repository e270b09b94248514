/*
 * Numbers the menu screens and popups in two separate enums and pairs each enum with a table of
 * names, which an EnumNames overload returns for code that knows only the enum's type.
 */
#pragma once
// The screens and popups of the main-menu scene.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class MenuNames : std::int32_t {
  MAIN_MENU = 0,
  GEAR_SELECTION = 1,
  MODE_SELECTION = 2,
  LEVEL_SELECTION = 3,
  CHARACTER_SELECTION = 4,
  HORSE_SELECTION = 5,
};

// A new enumerator needs a row here as well: the code compiles without one, but the value then has
// no name.
inline constexpr EnumName<MenuNames> kMenuNames[] = {
    {MenuNames::MAIN_MENU, "MAIN_MENU"},
    {MenuNames::GEAR_SELECTION, "GEAR_SELECTION"},
    {MenuNames::MODE_SELECTION, "MODE_SELECTION"},
    {MenuNames::LEVEL_SELECTION, "LEVEL_SELECTION"},
    {MenuNames::CHARACTER_SELECTION, "CHARACTER_SELECTION"},
    {MenuNames::HORSE_SELECTION, "HORSE_SELECTION"},
};
constexpr std::span<const EnumName<MenuNames>> EnumNames(MenuNames) { return kMenuNames; }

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

// A row's position is not its value: GRENADE_STORE stands at index 7 but has the value 11, so
// search by value instead of indexing.
inline constexpr EnumName<SubMenuNames> kSubMenuNames[] = {
    {SubMenuNames::NAME_PANEL, "NAME_PANEL"},
    {SubMenuNames::PRIVACY_POLICY, "PRIVACY_POLICY"},
    {SubMenuNames::LANGUAGE_POPUP, "LANGUAGE_POPUP"},
    {SubMenuNames::SETTING_POPUP, "SETTING_POPUP"},
    {SubMenuNames::STORE, "STORE"},
    {SubMenuNames::INFO_POPUP, "INFO_POPUP"},
    {SubMenuNames::LOADING, "LOADING"},
    {SubMenuNames::GRENADE_STORE, "GRENADE_STORE"},
    {SubMenuNames::HEALTH_KIT_STORE, "HEALTH_KIT_STORE"},
    {SubMenuNames::DAILY_REWARD, "DAILY_REWARD"},
    {SubMenuNames::LEVEL_UP_POPUP, "LEVEL_UP_POPUP"},
};
constexpr std::span<const EnumName<SubMenuNames>> EnumNames(SubMenuNames) { return kSubMenuNames; }

}  // namespace torvu
