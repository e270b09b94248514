#pragma once
// The gear screen's panel: the shown weapon's name and its four bars.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/weapon_types.h"
#include "game/menus/spec_bars.h"

namespace torvu {

class GearSpecManager final : public Component {
 public:
  std::vector<std::string> AxeName, clubName, maceName, swordName, hammerName, bowName;  // by weapon index
  // Each weapon's own bars, by weapon index; an index without a row keeps the bars shown.
  std::vector<BarFills> axeBars, clubBars, maceBars, swordBars, hammerBars, bowBars;
  Ref<Text> gunsNameLabel;
  Ref<Image> damageImg, accuracyImg, fireRateImg, stabilityImg;

  // The weapon's name and its bars.
  void SetAxeSpecs(int gunID) { SetSpecs(SelectedWeaponType::Axe, gunID); }
  void SetClubSpecs(int gunID) { SetSpecs(SelectedWeaponType::Club, gunID); }
  void SetMaceSpecs(int gunID) { SetSpecs(SelectedWeaponType::Mace, gunID); }
  void SetSwordSpecs(int gunID) { SetSpecs(SelectedWeaponType::Sword, gunID); }
  void SetHammerSpecs(int gunID) { SetSpecs(SelectedWeaponType::Hammer, gunID); }
  void SetBowSpecs(int gunID) { SetSpecs(SelectedWeaponType::Bow, gunID); }
  void SetSpecs(SelectedWeaponType type, int gunID);

  void VisitFields(FieldVisitor& v) override;

 private:
  const std::vector<std::string>& NamesOf(SelectedWeaponType type) const;
  const std::vector<BarFills>& BarsOf(SelectedWeaponType type) const;
};

}  // namespace torvu
