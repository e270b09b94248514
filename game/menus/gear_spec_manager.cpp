/*
 * Puts one weapon's name and four bar fills on the gear panel, chosen by weapon type and then by
 * index. The per-type setters all end in SetSpecs, which gets that type's lists from NamesOf and
 * BarsOf and looks the index up in each. The lists are plain data given through VisitFields and
 * tied together by position alone, so a type's names and bar rows must be kept in the same order.
 */
#include "game/menus/gear_spec_manager.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/display_stand.h"

namespace torvu {

// Name and bars are checked apart because the two lists may differ in length. With five names and
// three bar rows, index 4 changes the label and leaves the previous weapon's bars standing.
void GearSpecManager::SetSpecs(SelectedWeaponType type, int gunID) {
  const std::vector<std::string>& names = NamesOf(type);
  // A negative or too large index is logged and the label keeps its old text; the bars below are
  // still tried.
  if (!HasPlace(names, gunID)) LogError(this, "no name for weapon " + std::to_string(gunID));
  else if (Text* label = gunsNameLabel.get()) label->SetText(names[static_cast<std::size_t>(gunID)]);
  const std::vector<BarFills>& bars = BarsOf(type);
  if (HasPlace(bars, gunID))
    FillBars(bars[static_cast<std::size_t>(gunID)], damageImg, accuracyImg, fireRateImg, stabilityImg);
}

const std::vector<std::string>& GearSpecManager::NamesOf(SelectedWeaponType type) const {
  switch (type) {
    case SelectedWeaponType::Axe: return AxeName;
    case SelectedWeaponType::Club: return clubName;
    case SelectedWeaponType::Mace: return maceName;
    case SelectedWeaponType::Sword: return swordName;
    case SelectedWeaponType::Hammer: return hammerName;
    case SelectedWeaponType::Bow: return bowName;
  }
  // Reached only by a value that is none of the cases, such as a cast integer. A reference has to
  // be returned, so the axe list stands in, as it does in BarsOf.
  return AxeName;
}

const std::vector<BarFills>& GearSpecManager::BarsOf(SelectedWeaponType type) const {
  switch (type) {
    case SelectedWeaponType::Axe: return axeBars;
    case SelectedWeaponType::Club: return clubBars;
    case SelectedWeaponType::Mace: return maceBars;
    case SelectedWeaponType::Sword: return swordBars;
    case SelectedWeaponType::Hammer: return hammerBars;
    case SelectedWeaponType::Bow: return bowBars;
  }
  return axeBars;
}

void GearSpecManager::VisitFields(FieldVisitor& v) {
  v.Field("AxeName", AxeName);
  v.Field("clubName", clubName);
  v.Field("maceName", maceName);
  v.Field("swordName", swordName);
  v.Field("hammerName", hammerName);
  v.Field("bowName", bowName);
  v.Field("axeBars", axeBars);
  v.Field("clubBars", clubBars);
  v.Field("maceBars", maceBars);
  v.Field("swordBars", swordBars);
  v.Field("hammerBars", hammerBars);
  v.Field("bowBars", bowBars);
  v.Field("gunsNameLabel", gunsNameLabel, FieldNeed::Required);
  v.Field("damageImg", damageImg, FieldNeed::Required);
  v.Field("accuracyImg", accuracyImg, FieldNeed::Required);
  v.Field("fireRateImg", fireRateImg, FieldNeed::Required);
  v.Field("stabilityImg", stabilityImg, FieldNeed::Required);
}

TORVU_COMPONENT(GearSpecManager) {
  type.Op("SetAxeSpecs", &GearSpecManager::SetAxeSpecs)
      .Op("SetClubSpecs", &GearSpecManager::SetClubSpecs)
      .Op("SetMaceSpecs", &GearSpecManager::SetMaceSpecs)
      .Op("SetSwordSpecs", &GearSpecManager::SetSwordSpecs)
      .Op("SetHammerSpecs", &GearSpecManager::SetHammerSpecs)
      .Op("SetBowSpecs", &GearSpecManager::SetBowSpecs);
}

}  // namespace torvu
