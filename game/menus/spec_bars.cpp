/*
 * Finds the four bar fills for an index counted from 1 and puts them on images. Characters and
 * horses use one table, while WeaponBars first picks a table by weapon type; both then go through
 * Row, which returns nothing when there is no such row. FillBars is the separate second step, for
 * a caller that got a row.
 */
#include "game/menus/spec_bars.h"

#include <array>

#include "engine/ui/image.h"

namespace torvu {
namespace {

using BarTable = std::array<BarFills, 5>;  // rows for indexes 1 to 5

// The numbers fill BarFills by position, so each row reads damage, accuracy, fire rate, stability,
// and reordering the struct's fields would change their meaning. Index 3 gives 0.8, 0.5, 1.0 and
// 0.4.
constexpr BarTable kCharacterAndHorseBars = {{
    {0.5f, 0.65f, 0.7f, 0.75f},
    {0.65f, 0.7f, 0.85f, 0.55f},
    {0.8f, 0.5f, 1.0f, 0.4f},
    {0.65f, 0.7f, 0.9f, 0.65f},
    {0.6f, 0.75f, 0.85f, 0.75f},
}};

// By SelectedWeaponType value.
constexpr std::array<BarTable, 6> kWeaponBars = {{
    {{{0.5f, 0.65f, 0.7f, 0.75f},
      {0.6f, 0.7f, 0.8f, 0.55f},
      {0.7f, 0.5f, 1.0f, 0.6f},
      {0.7f, 0.7f, 0.9f, 0.7f},
      {0.8f, 0.75f, 0.85f, 0.8f}}},  // axe
    {{{0.5f, 0.65f, 0.7f, 0.75f},
      {0.7f, 0.7f, 0.85f, 0.55f},
      {0.7f, 0.5f, 1.0f, 0.4f},
      {0.8f, 0.8f, 0.9f, 0.65f},
      {0.9f, 0.8f, 0.85f, 0.9f}}},  // club
    {{{0.5f, 0.65f, 0.7f, 0.75f},
      {0.65f, 0.7f, 0.85f, 0.55f},
      {0.75f, 0.5f, 1.0f, 0.4f},
      {0.8f, 0.7f, 0.9f, 0.65f},
      {0.85f, 0.75f, 0.85f, 0.75f}}},  // mace
    {{{0.5f, 0.65f, 0.7f, 0.75f},
      {0.65f, 0.7f, 0.85f, 0.55f},
      {0.8f, 0.65f, 1.0f, 0.4f},
      {0.85f, 0.8f, 0.9f, 0.65f},
      {0.95f, 0.65f, 0.85f, 0.75f}}},  // sword
    {{{0.5f, 0.75f, 0.8f, 0.75f},
      {0.6f, 0.7f, 0.85f, 0.55f},
      {0.7f, 0.5f, 1.0f, 0.4f},
      {0.8f, 0.7f, 0.9f, 0.65f},
      {0.9f, 0.75f, 0.85f, 0.75f}}},  // hammer
    {{{0.6f, 0.65f, 0.7f, 0.75f},
      {0.5f, 0.7f, 0.85f, 0.55f},
      {0.7f, 0.5f, 1.0f, 0.4f},
      {0.9f, 0.7f, 0.9f, 0.65f},
      {0.85f, 0.9f, 0.9f, 0.65f}}},  // bow
}};

std::optional<BarFills> Row(const BarTable& table, int index) {
  // Checked before the subtraction and the cast: index 0 would otherwise become a huge element
  // number. Index 1 is element 0 and index 5 is element 4.
  if (index < 1 || index > static_cast<int>(table.size())) return std::nullopt;
  return table[static_cast<std::size_t>(index - 1)];
}

}  // namespace

std::optional<BarFills> CharacterOrHorseBars(int index) { return Row(kCharacterAndHorseBars, index); }

std::optional<BarFills> WeaponBars(SelectedWeaponType type, int index) {
  auto typeIndex = static_cast<std::size_t>(type);
  // The type picks the table by its numeric value, so the order of the tables must follow the
  // enum. A value past the last table gives no row.
  if (typeIndex >= kWeaponBars.size()) return std::nullopt;
  return Row(kWeaponBars[typeIndex], index);
}

// All four images have the same type, so swapping two arguments still compiles and shows the fills
// on the wrong bars.
void FillBars(const BarFills& fills, Image* damageImg, Image* accuracyImg, Image* fireRateImg, Image* stabilityImg) {
  if (damageImg) damageImg->SetFillAmount(fills.damage);
  if (accuracyImg) accuracyImg->SetFillAmount(fills.accuracy);
  if (fireRateImg) fireRateImg->SetFillAmount(fills.fireRate);
  if (stabilityImg) stabilityImg->SetFillAmount(fills.stability);
}

}  // namespace torvu
