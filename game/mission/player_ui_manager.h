#pragma once
// The player's on-screen controls during a mission: the weapon and action
// buttons each level offers, the weapon put in hand at the start, the equip
// operations (with a short lock-out after each change), the health kit, the
// bow zoom and the control sets for riding, walking, swimming and climbing.
// The newest one is Instance().
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/weapon_types.h"

namespace torvu {

class CharacterMotor;
class Horse;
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

  // One action button set: shown, hidden, or left as it is.
  enum class Switch : std::uint8_t { Keep, On, Off };
  struct ActionButtons {
    Switch combat = Switch::Keep, combat2 = Switch::Keep, jump = Switch::Keep, zoom = Switch::Keep;
    Switch mount = Switch::Keep, dismount = Switch::Keep, joystick = Switch::Keep;
  };
  void SetActionButtons(const ActionButtons& buttons);
  // Shows or hides the one weapon button of `weapon` (None: the unarmed one).
  void SetWeaponButtonShown(CurrentlyEquipedWeapon weapon, bool shown);
  // Runs the equip operation of `weapon` (None: unarmed) after `delay` seconds of game time.
  void EquipWeaponAfter(CurrentlyEquipedWeapon weapon, float delay);
  void Equip(CurrentlyEquipedWeapon weapon);
  // Takes the next (+1) or previous (-1) weapon whose button this level shows
  // and lets be pressed now, as a tap on that button would.
  void CycleWeapon(int step);

  // How long the weapon buttons stay locked after a change, and how long a
  // start weapon waits after play, in seconds of game time.
  static constexpr float kWeaponLockSeconds = 1.3f;
  static constexpr float kStartWeaponDelay = 0.5f;

  // The scene's controls: the newest awake, else the HUD's own even before they
  // first wake (a zone the player is spawned in acts before play); or null.
  static PlayerUIManager* Find();

  // The player spawned for this mission, or null.
  GameObject* SpawnedPlayer() const;

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void OnDisable() override;
  // The next- and previous-weapon keys, while the mission is being played.
  void Update() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  bool PutWeaponAway();
  ItemManager* FindItemManager();
  CharacterMotor* HealableMotor();
  void LockWeaponButtons();
  void UnlockWeaponButtons();
  void SetWeaponButtonsInteractable(bool value);
  void ShowWeaponButtonsOfLevel(int level);
  void ShowOnly(GameObject* controls);
  void ShowRidingControlsIfMounted();
  void ClimbStarted();
  void SwimStarted();
  void ActionEnded();
  void HorseMounted(Horse* horse, GameObject* rider);
  void HorseDismounted(Horse* horse, GameObject* rider);
  void Subscribe();
  void Unsubscribe();
};

}  // namespace torvu
