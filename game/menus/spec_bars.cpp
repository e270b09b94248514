/*
 * Turns an index counted from 1 into four bar fills and writes fills to whichever bar images
 * exist.
 */
#include "game/menus/spec_bars.h"

#include <array>

#include "engine/scene/field_visitor.h"
#include "engine/ui/image.h"

namespace torvu {
namespace {

using BarTable = std::array<BarFills, 5>;  // rows for indexes 1 to 5

// Each row is in the member order of BarFills: damage, accuracy, fire rate, stability. Reordering
// those members would silently move the numbers to other bars.
constexpr BarTable kCharacterAndHorseBars = {{
    {0.5f, 0.65f, 0.7f, 0.75f},
    {0.65f, 0.7f, 0.85f, 0.55f},
    {0.8f, 0.5f, 1.0f, 0.4f},
    {0.65f, 0.7f, 0.9f, 0.65f},
    {0.6f, 0.75f, 0.85f, 0.75f},
}};

// Index 1 reads element 0 and index 5 element 4; 0 and 6 give nullopt. The range test must come
// before the cast, which would turn a negative number into a huge position.
std::optional<BarFills> Row(const BarTable& table, int index) {
  if (index < 1 || index > static_cast<int>(table.size())) return std::nullopt;
  return table[static_cast<std::size_t>(index - 1)];
}

}  // namespace

std::optional<BarFills> CharacterOrHorseBars(int index) { return Row(kCharacterAndHorseBars, index); }

void BarFills::VisitFields(FieldVisitor& v) {
  v.Field("damage", damage);
  v.Field("accuracy", accuracy);
  v.Field("fireRate", fireRate);
  v.Field("stability", stability);
}

void FillBars(const BarFills& fills, Image* damageImg, Image* accuracyImg, Image* fireRateImg, Image* stabilityImg) {
  if (damageImg) damageImg->SetFillAmount(fills.damage);
  if (accuracyImg) accuracyImg->SetFillAmount(fills.accuracy);
  if (fireRateImg) fireRateImg->SetFillAmount(fills.fireRate);
  if (stabilityImg) stabilityImg->SetFillAmount(fills.stability);
}

}  // namespace torvu
