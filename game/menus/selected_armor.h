#pragma once
// The equipped marker in each weapon type's list of weapon buttons.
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

class SelectedArmor final : public Component {
 public:
  Ref<GearSelection> gearSelection;
  // The weapon buttons' images (only how many there are counts), their
  // normal pictures, and one equipped marker per weapon index, by type.
  std::vector<Ref<Image>> axeImages, clubImages, maceImages, swordImages, hammerImages, bowImages;
  std::vector<Asset<Sprite>> axeDefaultSprites, clubDefaultSprites, maceDefaultSprites, swordDefaultSprites,
      hammerDefaultSprites, bowDefaultSprites;
  std::vector<Ref<GameObject>> axeEquipedSprites, clubEquipedSprites, maceEquipedSprites, swordEquipedSprites,
      hammerEquipedSprites, bowEquipedSprites;

  // Shows only the stored weapon's marker in the shown type's list. Switching
  // tabs does not call it: each list keeps the markers it last had.
  void CheckEquiped();

  void OnEnable() override { CheckEquiped(); }
  void VisitFields(FieldVisitor& v) override;

 private:
  std::size_t ButtonCount(SelectedWeaponType type) const;
  const std::vector<Ref<GameObject>>& MarkersOf(SelectedWeaponType type) const;
};

}  // namespace torvu
