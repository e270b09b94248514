#pragma once
// The stored equipped weapon of each weapon type.
#include "game/core/weapon_types.h"

namespace torvu {

int StoredWeaponIndex(SelectedWeaponType type);
void StoreWeaponIndex(SelectedWeaponType type, int index);

}  // namespace torvu
