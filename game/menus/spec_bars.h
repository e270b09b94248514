#pragma once
// The four stat bars of a character, a horse or a weapon (damage,
// accuracy, fire rate, stability), and the fills each index gives them.
#include <optional>

namespace torvu {

class FieldVisitor;
class Image;

struct BarFills {
  float damage = 0;
  float accuracy = 0;
  float fireRate = 0;
  float stability = 0;

  void VisitFields(FieldVisitor& v);
};

// Characters and horses share one table. Index 0 and indexes above 5 have no
// row: the bars keep what they show. (Each weapon's row is the gear screen's
// data, GearSpecManager.)
std::optional<BarFills> CharacterOrHorseBars(int index);

// Sets the bars that are there; a missing one is skipped.
void FillBars(const BarFills& fills, Image* damageImg, Image* accuracyImg, Image* fireRateImg, Image* stabilityImg);

}  // namespace torvu
