#pragma once
// The four stat bars of a character, a horse or a weapon (damage,
// accuracy, fire rate, stability), and the fills each index gives them.
#include <optional>

#include "game/core/weapon_types.h"

namespace torvu {

class Image;

struct BarFills {
  float damage = 0;
  float accuracy = 0;
  float fireRate = 0;
  float stability = 0;
};

// Characters and horses share one table. Index 0 and indexes above 5 have no
// row: the bars keep what they show.
std::optional<BarFills> CharacterOrHorseBars(int index);
// The row of weapon `index` of `type`, on the same terms.
std::optional<BarFills> WeaponBars(SelectedWeaponType type, int index);

// Sets the bars that are there; a missing one is skipped.
void FillBars(const BarFills& fills, Image* damageImg, Image* accuracyImg, Image* fireRateImg, Image* stabilityImg);

}  // namespace torvu
