/*
 * Leads from a weapon type to the preference that holds its equipped index, so that callers need
 * no switch of their own. The two functions mirror each other, and a new weapon type needs a case
 * in both.
 */
#include "game/menus/weapon_choice.h"

#include "game/core/player_prefs_manager.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

int StoredWeaponIndex(SelectedWeaponType type) {
  // There is no default case, so a compiler that checks enum switches can warn when a type is left
  // out.
  switch (type) {
    case SelectedWeaponType::Axe: return Prefs::GetCurrentlySelectedAxe();
    case SelectedWeaponType::Club: return Prefs::GetCurrentlySelectedClub();
    case SelectedWeaponType::Mace: return Prefs::GetCurrentlySelectedMace();
    case SelectedWeaponType::Sword: return Prefs::GetCurrentlySelectedSword();
    case SelectedWeaponType::Hammer: return Prefs::GetCurrentlySelectedHammer();
    case SelectedWeaponType::Bow: return Prefs::GetCurrentlySelectedBow();
  }
  // Reached only by a value that matches none of the cases.
  return 0;
}

// The index is passed on as given; a type that matches no case stores nothing.
void StoreWeaponIndex(SelectedWeaponType type, int index) {
  switch (type) {
    case SelectedWeaponType::Axe: Prefs::SetCurrentlySelectedAxe(index); return;
    case SelectedWeaponType::Club: Prefs::SetCurrentlySelectedClub(index); return;
    case SelectedWeaponType::Mace: Prefs::SetCurrentlySelectedMace(index); return;
    case SelectedWeaponType::Sword: Prefs::SetCurrentlySelectedSword(index); return;
    case SelectedWeaponType::Hammer: Prefs::SetCurrentlySelectedHammer(index); return;
    case SelectedWeaponType::Bow: Prefs::SetCurrentlySelectedBow(index); return;
  }
}

}  // namespace torvu
