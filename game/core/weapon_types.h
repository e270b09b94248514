#pragma once
// Weapon kinds: the tabs of gear selection, and the weapon in the player's hand.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class SelectedWeaponType : std::int32_t { Axe = 0, Club = 1, Mace = 2, Sword = 3, Hammer = 4, Bow = 5 };

inline constexpr EnumName<SelectedWeaponType> kSelectedWeaponTypeNames[] = {
    {SelectedWeaponType::Axe, "Axe"},     {SelectedWeaponType::Club, "Club"},     {SelectedWeaponType::Mace, "Mace"},
    {SelectedWeaponType::Sword, "Sword"}, {SelectedWeaponType::Hammer, "Hammer"}, {SelectedWeaponType::Bow, "Bow"},
};
constexpr std::span<const EnumName<SelectedWeaponType>> EnumNames(SelectedWeaponType) {
  return kSelectedWeaponTypeNames;
}

// The player's hand may be empty, so every weapon is one more than its tab.
// PlayerUIManager names this type as its own nested CurrentlyEquipedWeapon.
enum class CurrentlyEquipedWeapon : std::int32_t { None = 0, Axe = 1, Club = 2, Mace = 3, Sword = 4, Hammer = 5, Bow = 6 };

constexpr CurrentlyEquipedWeapon ToEquipedWeapon(SelectedWeaponType type) {
  return static_cast<CurrentlyEquipedWeapon>(static_cast<std::int32_t>(type) + 1);
}

// Only for a weapon in hand: None has no tab.
constexpr SelectedWeaponType ToSelectedWeaponType(CurrentlyEquipedWeapon weapon) {
  return static_cast<SelectedWeaponType>(static_cast<std::int32_t>(weapon) - 1);
}

}  // namespace torvu
