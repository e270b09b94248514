/*
 * Fills the weapon panel from a weapon type and an index. The six per-type setters, registered as
 * ops, pass their type to SetSpecs, which asks NamesOf for the matching name list and writes the
 * entry to the label. The four bars come separately from WeaponBars, so a missing name does not
 * stop the bars from being filled, nor the other way round.
 */
#include "game/menus/gear_spec_manager.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/display_stand.h"
#include "game/menus/spec_bars.h"

namespace torvu {

void GearSpecManager::SetSpecs(SelectedWeaponType type, int gunID) {
  const std::vector<std::string>& names = NamesOf(type);
  // The check comes before the cast to size_t, which would turn an index of -1 into a huge one. On
  // a bad index the label keeps the previous name.
  if (!HasPlace(names, gunID)) LogError(this, "no name for weapon " + std::to_string(gunID));
  else if (Text* label = gunsNameLabel.get()) label->SetText(names[static_cast<std::size_t>(gunID)]);
  // With no fills for this index the images are left as they were, so they can still show the
  // weapon before.
  if (auto fills = WeaponBars(type, gunID)) FillBars(*fills, damageImg, accuracyImg, fireRateImg, stabilityImg);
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
  // Reached when the value matches none of the six cases; without it the function would end with
  // no reference to return.
  return AxeName;
}

void GearSpecManager::VisitFields(FieldVisitor& v) {
  v.Field("AxeName", AxeName);
  v.Field("clubName", clubName);
  v.Field("maceName", maceName);
  v.Field("swordName", swordName);
  v.Field("hammerName", hammerName);
  v.Field("bowName", bowName);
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
