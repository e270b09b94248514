#pragma once
// The gear screen's six weapon-type tabs, each with its list of weapon
// buttons. Enabled with the screen, it acts as if the axe tab were tapped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/core/weapon_types.h"

namespace torvu {

class GearSelection;
class GearSelectionTutorial;

class GearsButtonsToggle final : public Component {
 public:
  SelectedWeaponType selectedWeaponType = SelectedWeaponType::Axe;
  Ref<GearSelectionTutorial> selectionTutorial;
  Ref<GearSelection> gearSelection;
  Ref<Image> axeImage, clubImage, maceImage, swordImage, hammerImage, bowImage;
  std::vector<Asset<Sprite>> axeSprites, clubSprites, maceSprites, swordSprites, hammerSprites, bowSprites;
  std::vector<Ref<GameObject>> gearContainers;  // weapon-button lists by type

  // A SelectedWeaponType value; above 5 the type stays and is shown again.
  void OnClick_ChangeWeaponContainer(int index);
  // Shows the weapon list of `index` alone.
  void ShowButtonContainer(int index);

  void OnEnable() override { OnClick_ChangeWeaponContainer(0); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void HighlightTab(SelectedWeaponType type);
};

}  // namespace torvu
