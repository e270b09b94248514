/*
 * Moves the equipped marker to the stored weapon in one weapon type's list. CheckEquiped takes the
 * type from the gear screen, picks that type's buttons and markers through two parallel switches,
 * hides the markers and shows one. It runs on enable and as a registered operation, and leaves the
 * lists of the other types alone.
 */
#include "game/menus/selected_armor.h"

#include <algorithm>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/display_stand.h"
#include "game/menus/gear_selection.h"
#include "game/menus/weapon_choice.h"

namespace torvu {

void SelectedArmor::CheckEquiped() {
  // Axe is the fallback type when no gear screen is set.
  SelectedWeaponType type = SelectedWeaponType::Axe;
  if (const GearSelection* screen = gearSelection.get()) type = screen->CurrentType();
  const std::vector<Ref<GameObject>>& markers = MarkersOf(type);
  // Taking the smaller size keeps the loop inside `markers`. With 5 buttons and 3 markers all
  // three are hidden; with 3 buttons and 5 markers only 0 to 2 are, and markers 3 and 4 keep their
  // state.
  std::size_t count = std::min(ButtonCount(type), markers.size());
  for (std::size_t i = 0; i < count; ++i)
    if (GameObject* marker = markers[i].get()) marker->SetActive(false);
  // Must come after the loop, which would otherwise hide the marker just shown.
  SetModelShown(markers, StoredWeaponIndex(type), true);
}

// Has to cover the same types as MarkersOf, because CheckEquiped combines the two results for one
// list.
std::size_t SelectedArmor::ButtonCount(SelectedWeaponType type) const {
  switch (type) {
    case SelectedWeaponType::Axe: return axeImages.size();
    case SelectedWeaponType::Club: return clubImages.size();
    case SelectedWeaponType::Mace: return maceImages.size();
    case SelectedWeaponType::Sword: return swordImages.size();
    case SelectedWeaponType::Hammer: return hammerImages.size();
    case SelectedWeaponType::Bow: return bowImages.size();
  }
  // Reached only by a value outside the six types; a count of 0 then means that no marker is
  // hidden.
  return 0;
}

const std::vector<Ref<GameObject>>& SelectedArmor::MarkersOf(SelectedWeaponType type) const {
  switch (type) {
    case SelectedWeaponType::Axe: return axeEquipedSprites;
    case SelectedWeaponType::Club: return clubEquipedSprites;
    case SelectedWeaponType::Mace: return maceEquipedSprites;
    case SelectedWeaponType::Sword: return swordEquipedSprites;
    case SelectedWeaponType::Hammer: return hammerEquipedSprites;
    case SelectedWeaponType::Bow: return bowEquipedSprites;
  }
  // The function returns a reference, so an unknown type still needs an existing list, and the axe
  // list matches the default in CheckEquiped.
  return axeEquipedSprites;
}

void SelectedArmor::VisitFields(FieldVisitor& v) {
  v.Field("gearSelection", gearSelection, FieldNeed::Required);
  v.Field("axeImages", axeImages);
  v.Field("clubImages", clubImages);
  v.Field("maceImages", maceImages);
  v.Field("swordImages", swordImages);
  v.Field("hammerImages", hammerImages);
  v.Field("bowImages", bowImages);
  v.Field("axeDefaultSprites", axeDefaultSprites);
  v.Field("clubDefaultSprites", clubDefaultSprites);
  v.Field("maceDefaultSprites", maceDefaultSprites);
  v.Field("swordDefaultSprites", swordDefaultSprites);
  v.Field("hammerDefaultSprites", hammerDefaultSprites);
  v.Field("bowDefaultSprites", bowDefaultSprites);
  v.Field("axeEquipedSprites", axeEquipedSprites);
  v.Field("clubEquipedSprites", clubEquipedSprites);
  v.Field("maceEquipedSprites", maceEquipedSprites);
  v.Field("swordEquipedSprites", swordEquipedSprites);
  v.Field("hammerEquipedSprites", hammerEquipedSprites);
  v.Field("bowEquipedSprites", bowEquipedSprites);
}

TORVU_COMPONENT(SelectedArmor) { type.Op("CheckEquiped", &SelectedArmor::CheckEquiped); }

}  // namespace torvu
