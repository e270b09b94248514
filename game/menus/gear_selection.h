#pragma once
// The gear screen: one weapon of each of the six types is picked here. The
// weapons of the shown type are browsed on a character model, each with its
// bars, and equipped; the grenade and health-kit counts are shown too.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "engine/ui/text.h"
#include "game/core/weapon_types.h"

namespace torvu {

class MenuNavigator;
class GearSelectionTutorial;
class SelectedArmor;
class GearSpecManager;
class GearsButtonsToggle;

class GearSelection final : public Component {
 public:
  Ref<MenuNavigator> canvasHandler;
  Ref<GearSelectionTutorial> selectionTutorial;
  Asset<Prefab> gearCamera;
  Ref<GameObject> gearCameraViewPos;
  Ref<GameObject> cam;
  Ref<GameObject> character;      // holds the weapons
  Ref<Animator> characterAnimator;  // "IsBowEquiped" picks the bow pose
  std::vector<Ref<GameObject>> axeGear, clubGear, maceGear, swordGear, hammerGear, bowGear;  // by weapon index
  Ref<SelectedArmor> selectedArmor;
  Ref<GearSpecManager> gearSpecs;
  Ref<GearsButtonsToggle> gearsButtonsToggle;  // its selectedWeaponType is the type shown
  int currentGearIndex = 0;
  Ref<Text> grenadeCountText, healthKitCountText;
  Ref<GameObject> rotHand;
  Ref<GameObject> equipGearButton;
  Ref<GameObject> equipedGearButton;

  void OnClick_SelectGearByIndex(int i);
  void Onclick_SelectGear();
  void InitGrenadeAndHealthKit();
  void ResetGearIndex();
  void FirstWeaponInitialization();
  void HideAllGears();
  void CheckForLocks();

  SelectedWeaponType CurrentType() const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  const std::vector<Ref<GameObject>>& GearsOf(SelectedWeaponType type) const;
  // The stored weapon of `type`, brought into the range of its models.
  int StoredIndexInRange(SelectedWeaponType type) const;
  bool TutorialRunning() const;
  void ShowSpecs(int index);
};

}  // namespace torvu
