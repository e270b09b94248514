#pragma once
// The player's on-screen controls during a mission: the weapon and action
// buttons each level offers, the weapon put in hand at the start, the equip
// operations (with a short lock-out after each change), the health kit, the
// bow zoom and the control sets for riding, walking, swimming and climbing.
// The newest one is Instance().
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/weapon_types.h"

namespace torvu {

class HudMenuManager;
class ItemManager;

class PlayerUIManager final : public Component, public KeptInstance<PlayerUIManager> {
 public:
  using CurrentlyEquipedWeapon = torvu::CurrentlyEquipedWeapon;

  Ref<HudMenuManager> hudMenu;
  std::vector<Ref<Button>> weaponButtons;  // by CurrentlyEquipedWeapon value, 0 the unarmed button
  Ref<GameObject> combatButton, combatButton2, jumpButton, zoomButton, mountButton, disMountButton;
  Ref<GameObject> joystickButton, lockOnButton, actionButton, bowZoomButton, bowIndicator;
  Ref<GameObject> touchControls, horseControl, thirdPersonControl, swimControl, climbControl;
  Ref<GameObject> tutorialMenu;
  Ref<GameObject> healthKitButton, requiredHealthKitImage, healthKitCountImage;
  Ref<Text> healthKitCountText;
  bool toggleZoom = false;
  CurrentlyEquipedWeapon currentlyEquipedWeapon = CurrentlyEquipedWeapon::None;
  Ref<ItemManager> itemManager;

  void GameStarted();
  void ShowWeaponButtons();
  void HideWeaponButton(bool value);
  void CheckForLevelButton();
  void EquipWeapon_UnArmed();
  void EquipWeapon_Axe();
  void EquipWeapon_Club();
  void EquipWeapon_Mace();
  void EquipWeapon_Sword();
  void EquipWeapon_Hammer();
  void EquipWeapon_Bow();
  void WeaponBeforeAction();
  void WeaponAfterAction();
  void InitHealthKitCount();
  void OnClick_UseHealthKit();
  void UsedAHealthKit();
  void HealthOn();
  void ShowBowZoomButton();
  void HideBowZoomButton();
  void OnClick_BowZoom();
  void ShowHorseControls();
  void ShowTPSControls();
  void ShowSwimControls();
  void ShowClimbControls();
  void HideMoutButton();
  void ShowJoyStickButton();
  void ShowActionButton();
  void HideActionButton();

  void Awake() override { ClaimNewest(this); }
  void OnDestroy() override { Release(this); }
};

}  // namespace torvu
