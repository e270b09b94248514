/*
 * Runs the player's on-screen controls in a mission: the buttons a level offers, the weapon in
 * hand, health kits, the bow's zoom, and the control set for walking, riding, swimming or
 * climbing. OnEnable hides the controls and subscribes to the events; the HUD's start event then
 * brings them up and sets the buttons from the tables below, by mode and story level. Weapons are
 * drawn through Equip, which first empties the hand and locks the weapon buttons.
 * currentlyEquipedWeapon outlasts a climb or swim, so the same weapon can be drawn again
 * afterwards. The player is looked up through the spawner at each use, as it may be absent or
 * replaced.
 */
#include "game/mission/player_ui_manager.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/player_events.h"
#include "packages/character/shooter.h"
#include "packages/horse/horse.h"

namespace torvu {

namespace {

using Weapon = CurrentlyEquipedWeapon;
using Switch = PlayerUIManager::Switch;

constexpr int kWeaponButtonCount = 7;
// One bit for each button: (1 << 7) - 1 is 127, bits 0 to 6.
constexpr unsigned kAllWeaponButtons = (1u << kWeaponButtonCount) - 1;

// Packs button numbers into a mask: {0, 2} gives 1 + 4 = 5. A number is both the place in
// weaponButtons and the value cast to Weapon, so the enum, the button list and these tables must
// keep the same order.
constexpr unsigned ButtonsOf(std::initializer_list<int> buttons) {
  unsigned mask = 0;
  for (int button : buttons) mask |= 1u << button;
  return mask;
}

// The weapon buttons a story-one level offers and the weapon put in hand at its start.
struct WeaponRow {
  std::array<int, 4> levels;  // -1 pads
  unsigned buttons;
  // Empty leaves the hand as it is, while Weapon::None puts away whatever is held.
  std::optional<Weapon> start;
};

// Levels are numbered from 0, as they are stored. Each of 0 to 19 stands in exactly one row; a
// level listed twice would take the upper row.
constexpr WeaponRow kWeaponRows[] = {
    {{0, -1, -1, -1}, 0, std::nullopt},
    {{1, 2, 3, -1}, ButtonsOf({0, 2}), Weapon::Club},
    {{4, 5, -1, -1}, ButtonsOf({0, 2, 4}), Weapon::Sword},
    {{6, -1, -1, -1}, ButtonsOf({0, 2, 3, 4}), Weapon::Sword},
    {{7, 13, 16, 17}, 0, Weapon::None},
    {{8, -1, -1, -1}, ButtonsOf({0, 3, 4}), Weapon::Mace},
    {{9, -1, -1, -1}, ButtonsOf({0, 2, 3, 6}), Weapon::Sword},
    {{10, -1, -1, -1}, ButtonsOf({0, 2, 3, 6}), Weapon::Bow},
    {{11, -1, -1, -1}, ButtonsOf({0, 3, 4, 5}), Weapon::Mace},
    {{12, 14, -1, -1}, ButtonsOf({0, 2, 3, 4, 5}), Weapon::Sword},
    {{15, 19, -1, -1}, ButtonsOf({0, 1, 3, 4, 5, 6}), Weapon::Axe},
    {{18, -1, -1, -1}, ButtonsOf({0, 1, 4, 6}), Weapon::Axe},
};
// Levels from 20 on get every button and keep the weapon they have.
constexpr WeaponRow kOtherLevels{{-1, -1, -1, -1}, kAllWeaponButtons, std::nullopt};

const WeaponRow& WeaponRowOf(int level) {
  for (const WeaponRow& row : kWeaponRows)
    for (int listed : row.levels)
      if (listed == level) return row;
  // Both returns refer to constant tables that last as long as the program, so the caller may hold
  // the reference.
  return kOtherLevels;
}

// The action buttons at the start of a story-one level; null for a level that keeps them.
struct ActionRow {
  std::array<int, 2> levels;  // -1 pads
  PlayerUIManager::ActionButtons buttons;
};

constexpr Switch On = Switch::On, Off = Switch::Off, Keep = Switch::Keep;

// Keep leaves a button as the scene or an earlier call set it; On and Off force it. A story level
// without a row, such as 6, has all its action buttons left alone.
constexpr ActionRow kActionRows[] = {
    {{0, -1}, {Off, Off, Off, Off, Off, Off, Off}},
    {{1, -1}, {On, Off, On, Off, Off, Off, Keep}},
    {{2, 5}, {On, On, On, Off, Off, Off, On}},
    {{3, 4}, {On, On, On, On, Off, Off, On}},
    {{16, -1}, {On, On, Off, Off, Off, Off, On}},
};
constexpr PlayerUIManager::ActionButtons kDefendBaseButtons{On, On, Off, Off, Off, Off, Off};

const PlayerUIManager::ActionButtons* ActionRowOf(int level) {
  for (const ActionRow& row : kActionRows)
    for (int listed : row.levels)
      if (listed == level) return &row.buttons;
  return nullptr;
}

// An empty reference is passed over silently, so a scene may leave out any of these objects.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void Apply(const Ref<GameObject>& object, Switch state) {
  if (state != Switch::Keep) SetShown(object, state == Switch::On);
}

// Does nothing when the object is unset or has no Animator of its own; children are not searched.
void PlayState(const Ref<GameObject>& object, const char* state) {
  if (GameObject* o = object.get())
    if (auto* animator = o->GetComponent<Animator>()) animator->Play(state);
}

// Whether `component` sits on `object` or under it.
bool IsOn(const Component& component, const GameObject& object) {
  // Climbs from the component's own transform to the root, so a component on the object itself
  // counts as well as one on a descendant.
  for (const Transform* t = &component.transform(); t; t = t->parent())
    if (t == &object.transform()) return true;
  return false;
}

bool PlaysStoryOneLevels() { return CurrentModeRules().controls == StartControls::StoryOneLevel; }

// The mode is asked first: the stored story level can be read in other modes too, and a 0 there
// must not bring up the tutorial.
bool IsFirstStoryLevel() { return PlaysStoryOneLevels() && PlayerPrefsManager::GetCurrentLevelOfStoryOne() == 0; }

}  // namespace

// ---- life cycle ----

void PlayerUIManager::OnEnable() {
  // The controls stay hidden until GameStarted shows them.
  SetShown(touchControls, false);
  HudMenuManager::onGameStart().Add(this, &PlayerUIManager::GameStarted);
  Subscribe();
  if (IsFirstStoryLevel()) {
    SetShown(tutorialMenu, true);
    SetShown(lockOnButton, false);
  }
  InitHealthKitCount();
}

// Takes back what OnEnable added, so a disabled component no longer answers events. An event added
// in Subscribe needs its counterpart in Unsubscribe.
void PlayerUIManager::OnDisable() {
  HudMenuManager::onGameStart().Remove(this, &PlayerUIManager::GameStarted);
  Unsubscribe();
}

// The keys first: whether the mission is being played is worth asking only when one was pressed.
void PlayerUIManager::Update() {
  // If both keys go down in one frame, the next weapon wins.
  const int step = Input::GetButtonDown("NextWeapon") ? 1 : Input::GetButtonDown("PreviousWeapon") ? -1 : 0;
  if (step == 0) return;
  HudMenuManager* hud = hudMenu.get();
  if (hud && hud->IsBeingPlayed()) CycleWeapon(step);
}

// Presses the nearest usable weapon button in the direction of `step`, going round at the ends.
// During the lock-out no button is interactable, so the keys change nothing either.
void PlayerUIManager::CycleWeapon(int step) {
  const int count = static_cast<int>(weaponButtons.size());
  if (count == 0 || step == 0) return;
  const int current = static_cast<int>(currentlyEquipedWeapon);
  // Starts at 1 and stops short of count, so the button of the weapon in hand is not tried.
  for (int i = 1; i < count; ++i) {
    // The remainder of a negative number is negative in C++, hence the added count: with 7
    // buttons, current 0 and step -1, -1 becomes 6, the last button.
    const int index = ((current + step * i) % count + count) % count;
    Button* button = weaponButtons[static_cast<std::size_t>(index)].get();
    if (button && button->isActiveAndEnabled() && button->IsInteractable()) {
      // Going through the button gives the key the same effect as a tap, whatever the button is
      // wired to.
      button->Press();
      return;
    }
  }
}

// The end of a climb and the end of a swim share one handler, since both return to walking with
// the remembered weapon. The two starts differ only in the controls they show.
void PlayerUIManager::Subscribe() {
  PlayerEvents::onBowTaken().Add(this, &PlayerUIManager::ShowBowZoomButton);
  PlayerEvents::onBowPutAway().Add(this, &PlayerUIManager::HideBowZoomButton);
  PlayerEvents::onDamageTaken().Add(this, &PlayerUIManager::HealthOn);
  PlayerEvents::onClimbStart().Add(this, &PlayerUIManager::ClimbStarted);
  PlayerEvents::onClimbEnd().Add(this, &PlayerUIManager::ActionEnded);
  PlayerEvents::onSwimStart().Add(this, &PlayerUIManager::SwimStarted);
  PlayerEvents::onSwimEnd().Add(this, &PlayerUIManager::ActionEnded);
  PlayerEvents::onActionAvailable().Add(this, &PlayerUIManager::ShowActionButton);
  PlayerEvents::onActionUnavailable().Add(this, &PlayerUIManager::HideActionButton);
  Horse::onMounted().Add(this, &PlayerUIManager::HorseMounted);
  Horse::onDismounted().Add(this, &PlayerUIManager::HorseDismounted);
}

void PlayerUIManager::Unsubscribe() {
  PlayerEvents::onBowTaken().Remove(this, &PlayerUIManager::ShowBowZoomButton);
  PlayerEvents::onBowPutAway().Remove(this, &PlayerUIManager::HideBowZoomButton);
  PlayerEvents::onDamageTaken().Remove(this, &PlayerUIManager::HealthOn);
  PlayerEvents::onClimbStart().Remove(this, &PlayerUIManager::ClimbStarted);
  PlayerEvents::onClimbEnd().Remove(this, &PlayerUIManager::ActionEnded);
  PlayerEvents::onSwimStart().Remove(this, &PlayerUIManager::SwimStarted);
  PlayerEvents::onSwimEnd().Remove(this, &PlayerUIManager::ActionEnded);
  PlayerEvents::onActionAvailable().Remove(this, &PlayerUIManager::ShowActionButton);
  PlayerEvents::onActionUnavailable().Remove(this, &PlayerUIManager::HideActionButton);
  Horse::onMounted().Remove(this, &PlayerUIManager::HorseMounted);
  Horse::onDismounted().Remove(this, &PlayerUIManager::HorseDismounted);
}

void PlayerUIManager::GameStarted() {
  SetShown(touchControls, true);
  ShowWeaponButtons();
  CheckForLevelButton();
  ShowRidingControlsIfMounted();
}

// A mounted level's warrior is put in the saddle as it is spawned, before
// these controls come up to hear of it: they ask instead.
void PlayerUIManager::ShowRidingControlsIfMounted() {
  // Null when nothing has been spawned; the controls then stay as they are.
  GameObject* player = SpawnedPlayer();
  if (player && Horse::RiddenBy(*player)) ShowHorseControls();
}

// ---- the level's buttons ----

void PlayerUIManager::ShowWeaponButtons() {
  switch (CurrentModeRules().controls) {
    case StartControls::StoryOneLevel:
      ShowWeaponButtonsOfLevel(PlayerPrefsManager::GetCurrentLevelOfStoryOne());
      return;
    case StartControls::DefendTheBase:
      // With every weapon button hidden CycleWeapon finds none to press, so the keys cannot swap
      // the bow for another weapon.
      HideWeaponButton(false);
      EquipWeaponAfter(Weapon::Bow, kStartWeaponDelay);
      return;
    case StartControls::Unchanged:
      return;
  }
}

// Level 4, for example, has the mask 1 + 4 + 16 = 21: buttons 0, 2 and 4 are shown and the sword
// is drawn after the start delay.
void PlayerUIManager::ShowWeaponButtonsOfLevel(int level) {
  const WeaponRow& row = WeaponRowOf(level);
  // Hides all first, because the loop below only shows buttons and would leave on those of an
  // earlier call.
  HideWeaponButton(false);
  for (int i = 0; i < kWeaponButtonCount; ++i)
    if (row.buttons & (1u << i)) SetWeaponButtonShown(static_cast<Weapon>(i), true);
  if (row.start) EquipWeaponAfter(*row.start, kStartWeaponDelay);
}

// The argument is the state to set: false hides every weapon button, true shows them all.
void PlayerUIManager::HideWeaponButton(bool value) {
  for (const auto& button : weaponButtons)
    if (Button* b = button.get()) b->gameObject()->SetActive(value);
}

void PlayerUIManager::SetWeaponButtonShown(CurrentlyEquipedWeapon weapon, bool shown) {
  const auto index = static_cast<std::size_t>(weapon);
  // A list shorter than the weapons, or an empty place in it, is logged and the other buttons are
  // still handled.
  if (index >= weaponButtons.size() || !weaponButtons[index]) {
    LogError(this, "has no weapon button " + std::to_string(index));
    return;
  }
  weaponButtons[index]->gameObject()->SetActive(shown);
}

void PlayerUIManager::CheckForLevelButton() {
  const int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
  // Logged counting from 1, so stored level 4 reads as 5. The number is logged in every mode but
  // picks a row only in the story one.
  Log::Debug("controls: story level " + std::to_string(level + 1));
  const ActionButtons* buttons = nullptr;
  switch (CurrentModeRules().controls) {
    case StartControls::StoryOneLevel: buttons = ActionRowOf(level); break;
    case StartControls::DefendTheBase: buttons = &kDefendBaseButtons; break;
    case StartControls::Unchanged: break;
  }
  if (buttons) SetActionButtons(*buttons);
}

void PlayerUIManager::SetActionButtons(const ActionButtons& buttons) {
  Apply(combatButton, buttons.combat);
  Apply(combatButton2, buttons.combat2);
  Apply(jumpButton, buttons.jump);
  Apply(zoomButton, buttons.zoom);
  Apply(mountButton, buttons.mount);
  Apply(disMountButton, buttons.dismount);
  Apply(joystickButton, buttons.joystick);
}

// ---- weapons ----

PlayerUIManager* PlayerUIManager::Find() {
  // The awake instance comes first; until there is one, the HUD's own reference can still lead to
  // the component.
  if (PlayerUIManager* awake = Instance()) return awake;
  HudMenuManager* hud = HudMenuManager::Instance();
  return hud ? hud->playerUI.get() : nullptr;
}

// Tries the HUD set in the scene, then the current HUD, and takes the spawner from it or else the
// newest spawner. Null until a player has been spawned, so callers must check.
GameObject* PlayerUIManager::SpawnedPlayer() const {
  HudMenuManager* hud = hudMenu ? hudMenu.get() : HudMenuManager::Instance();
  PlayerSpawnerMenuManager* spawner = hud ? hud->playerSpawnerMenuManager.get() : nullptr;
  if (!spawner) spawner = PlayerSpawnerMenuManager::Instance();
  return spawner ? spawner->currentPlayer.get() : nullptr;
}

// Kept once found; a player spawned again (the old one gone or not) is looked up anew.
ItemManager* PlayerUIManager::FindItemManager() {
  GameObject* player = SpawnedPlayer();
  ItemManager* kept = itemManager.get();
  // The kept one is good while it sits on the current player, or while no player can be found to
  // compare it with. After a respawn it fails IsOn and the new player is searched.
  if (kept && (!player || IsOn(*kept, *player))) return kept;
  if (!player) return nullptr;
  ItemManager* items = player->GetComponent<ItemManager>();
  if (!items) items = player->GetComponentInChildren<ItemManager>();
  itemManager = items;
  return items;
}

void PlayerUIManager::EquipWeaponAfter(CurrentlyEquipedWeapon weapon, float delay) {
  // The weapon is captured when the delay starts, so this one is drawn even if another was taken
  // up in the meantime.
  Invoke("equip " + std::to_string(static_cast<int>(weapon)), [this, weapon] { Equip(weapon); }, delay);
}

// Puts the old weapon away, records the new one, then draws it. Without a player's items it
// returns before recording, so currentlyEquipedWeapon still names the former weapon.
void PlayerUIManager::Equip(CurrentlyEquipedWeapon weapon) {
  if (weapon == Weapon::Bow) SetShown(bowIndicator, false);
  if (!PutWeaponAway()) return;
  currentlyEquipedWeapon = weapon;
  // Not null here: PutWeaponAway succeeded, and FindItemManager leaves what it returns in this
  // field.
  ItemManager* items = itemManager.get();
  switch (weapon) {
    // The hand is already empty, so being unarmed needs no further step.
    case Weapon::None: break;
    case Weapon::Axe: items->EquipAxe(); break;
    case Weapon::Club: items->EquipClub(); break;
    case Weapon::Mace: items->EquipMace(); break;
    case Weapon::Sword: items->EquipSword(); break;
    case Weapon::Hammer: items->EquipHammer(); break;
    case Weapon::Bow: items->EquipBow(); break;
  }
}

// The lock-out and the empty hand every change begins with; false without a player to change.
bool PlayerUIManager::PutWeaponAway() {
  ItemManager* items = FindItemManager();
  if (!items) {
    Log::Debug("controls: no player's items to change weapons on");
    return false;
  }
  LockWeaponButtons();
  items->PutAwayWeaponInHand();
  return true;
}

// Only the buttons are locked. A direct call to Equip, such as the delayed start weapon, still
// goes through and starts the wait again.
void PlayerUIManager::LockWeaponButtons() {
  SetWeaponButtonsInteractable(false);
  // A change during the lock-out starts it again, so the buttons wait for the latest one.
  CancelInvoke(&PlayerUIManager::UnlockWeaponButtons);
  Invoke(&PlayerUIManager::UnlockWeaponButtons, kWeaponLockSeconds);
}

void PlayerUIManager::UnlockWeaponButtons() { SetWeaponButtonsInteractable(true); }

void PlayerUIManager::SetWeaponButtonsInteractable(bool value) {
  for (const auto& button : weaponButtons)
    if (Button* b = button.get()) b->SetInteractable(value);
}

void PlayerUIManager::EquipWeapon_UnArmed() { Equip(Weapon::None); }
void PlayerUIManager::EquipWeapon_Axe() { Equip(Weapon::Axe); }
void PlayerUIManager::EquipWeapon_Club() { Equip(Weapon::Club); }
void PlayerUIManager::EquipWeapon_Mace() { Equip(Weapon::Mace); }
void PlayerUIManager::EquipWeapon_Sword() { Equip(Weapon::Sword); }
void PlayerUIManager::EquipWeapon_Hammer() { Equip(Weapon::Hammer); }
void PlayerUIManager::EquipWeapon_Bow() { Equip(Weapon::Bow); }

// Leaves currentlyEquipedWeapon alone, which is what WeaponAfterAction relies on: a climb begun
// with the sword empties the hand, and its end equips the sword again.
void PlayerUIManager::WeaponBeforeAction() { PutWeaponAway(); }

void PlayerUIManager::WeaponAfterAction() { Equip(currentlyEquipedWeapon); }

void PlayerUIManager::ClimbStarted() {
  WeaponBeforeAction();
  ShowClimbControls();
}

void PlayerUIManager::SwimStarted() {
  WeaponBeforeAction();
  ShowSwimControls();
}

// Ends both climbing and swimming. Equip locks the weapon buttons again, so they are briefly
// unusable after the action too.
void PlayerUIManager::ActionEnded() {
  WeaponAfterAction();
  ShowTPSControls();
}

// ---- health kits ----

void PlayerUIManager::InitHealthKitCount() {
  // Exactly one of the two images is asked for: the required one at 0 or below, the count from 1
  // up.
  const int count = PlayerPrefsManager::GetHealthCountCount();
  if (Text* label = healthKitCountText.get()) label->SetText(std::to_string(count));
  SetShown(requiredHealthKitImage, count <= 0);
  SetShown(healthKitCountImage, count > 0);
}

// Runs on each blow the player takes. Within this class only a tap on the button, handled below,
// hides it again.
void PlayerUIManager::HealthOn() {
  PlayState(healthKitButton, "Start");
  SetShown(healthKitButton, true);
}

// With no kits left a tap opens the store; otherwise it heals and spends one, provided there is a
// living player. The button goes away in every case, even when nothing was healed, until the next
// blow.
void PlayerUIManager::OnClick_UseHealthKit() {
  if (PlayerPrefsManager::GetHealthCountCount() <= 0) {
    if (HudMenuManager* hud = hudMenu ? hudMenu.get() : HudMenuManager::Instance()) hud->OpenHealthKitMenu();
    else LogError(this, "has no HUD to open the health-kit store");
  } else if (CharacterMotor* motor = HealableMotor()) {
    motor->RestoreHealth();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play_Medkit();
    UsedAHealthKit();
  }
  PlayState(healthKitButton, "Stop");
  SetShown(healthKitButton, false);
}

// No kit is spent on a player who is not there, or who has fallen: healing
// would raise the dead while the mission is being lost.
CharacterMotor* PlayerUIManager::HealableMotor() {
  GameObject* player = SpawnedPlayer();
  auto* motor = player ? player->GetComponent<CharacterMotor>() : nullptr;
  if (!motor) {
    LogError(this, "found no player to heal");
    return nullptr;
  }
  const auto* health = player->GetComponent<CharacterHealth>();
  // Health is optional: a player without a CharacterHealth counts as alive and can be healed.
  if (health && health->IsDead()) {
    Log::Debug("controls: the player has fallen; no health kit is spent");
    return nullptr;
  }
  return motor;
}

void PlayerUIManager::UsedAHealthKit() {
  PlayerPrefsManager::SetHealthCount(-1);
  if (HudMenuManager* hud = hudMenu ? hudMenu.get() : HudMenuManager::Instance()) hud->OpenFadeImage();
  // Must follow the change to the stored count, because it reads that count again for the label
  // and the images.
  InitHealthKitCount();
}

// ---- the bow's zoom ----

void PlayerUIManager::ShowBowZoomButton() { SetShown(bowZoomButton, true); }

void PlayerUIManager::HideBowZoomButton() {
  SetShown(bowZoomButton, false);
  toggleZoom = false;  // the next bow starts unzoomed, so its first tap zooms
  // Releases an aim that a zoom tap may have left on, so the shooter does not go on aiming once
  // the bow is away.
  if (GameObject* player = SpawnedPlayer())
    if (auto* shooter = player->GetComponent<Shooter>()) shooter->SetAlwaysAim(false);
}

// toggleZoom holds the state and the shooter is told the result, so a second tap ends the zoom.
void PlayerUIManager::OnClick_BowZoom() {
  toggleZoom = !toggleZoom;
  if (GameObject* player = SpawnedPlayer())
    if (auto* shooter = player->GetComponent<Shooter>()) shooter->SetAlwaysAim(toggleZoom);
}

// ---- control sets ----

void PlayerUIManager::ShowOnly(GameObject* controls) {
  for (const Ref<GameObject>* set : {&horseControl, &thirdPersonControl, &swimControl, &climbControl})
    SetShown(*set, set->get() == controls);
}

void PlayerUIManager::ShowHorseControls() { ShowOnly(horseControl.get()); }
void PlayerUIManager::ShowTPSControls() { ShowOnly(thirdPersonControl.get()); }
void PlayerUIManager::ShowSwimControls() { ShowOnly(swimControl.get()); }
void PlayerUIManager::ShowClimbControls() { ShowOnly(climbControl.get()); }

// The event is shared by all horses and reports any rider, so the tag keeps another character's
// mounting from switching the player's controls.
void PlayerUIManager::HorseMounted(Horse*, GameObject* rider) {
  if (rider && rider->CompareTag("Player")) ShowHorseControls();
}

void PlayerUIManager::HorseDismounted(Horse*, GameObject* rider) {
  if (rider && rider->CompareTag("Player")) ShowTPSControls();
}

void PlayerUIManager::HideMoutButton() {
  SetShown(mountButton, false);
  SetShown(disMountButton, false);
}

void PlayerUIManager::ShowJoyStickButton() { SetShown(joystickButton, true); }
void PlayerUIManager::ShowActionButton() { SetShown(actionButton, true); }
void PlayerUIManager::HideActionButton() { SetShown(actionButton, false); }

void PlayerUIManager::VisitFields(FieldVisitor& v) {
  // Not marked as required: the player, kit and store lookups fall back to the current HUD when
  // this is empty. The weapon keys in Update do not, and stay idle without it.
  v.Field("hudMenu", hudMenu);
  v.Field("weaponButtons", weaponButtons);
  v.Field("combatButton", combatButton);
  v.Field("combatButton2", combatButton2);
  v.Field("jumpButton", jumpButton);
  v.Field("zoomButton", zoomButton);
  v.Field("mountButton", mountButton);
  v.Field("disMountButton", disMountButton);
  v.Field("joystickButton", joystickButton);
  v.Field("lockOnButton", lockOnButton);
  v.Field("actionButton", actionButton);
  v.Field("bowZoomButton", bowZoomButton);
  v.Field("bowIndicator", bowIndicator);
  v.Field("touchControls", touchControls);
  v.Field("horseControl", horseControl);
  v.Field("thirdPersonControl", thirdPersonControl);
  v.Field("swimControl", swimControl);
  v.Field("climbControl", climbControl);
  v.Field("tutorialMenu", tutorialMenu);
  v.Field("healthKitButton", healthKitButton);
  v.Field("requiredHealthKitImage", requiredHealthKitImage);
  v.Field("healthKitCountImage", healthKitCountImage);
  v.Field("healthKitCountText", healthKitCountText);
  v.Field("toggleZoom", toggleZoom);
  v.Field("currentlyEquipedWeapon", currentlyEquipedWeapon);
  v.Field("itemManager", itemManager);
}

TORVU_COMPONENT(PlayerUIManager) {
  using P = PlayerUIManager;
  // The names are plain text, separate from the methods, so renaming a method does not change the
  // name it is called by.
  type.Op("GameStarted", &P::GameStarted)
      .Op("ShowWeaponButtons", &P::ShowWeaponButtons)
      .Op("HideWeaponButton", &P::HideWeaponButton)
      .Op("CheckForLevelButton", &P::CheckForLevelButton)
      .Op("EquipWeapon_UnArmed", &P::EquipWeapon_UnArmed)
      .Op("EquipWeapon_Axe", &P::EquipWeapon_Axe)
      .Op("EquipWeapon_Club", &P::EquipWeapon_Club)
      .Op("EquipWeapon_Mace", &P::EquipWeapon_Mace)
      .Op("EquipWeapon_Sword", &P::EquipWeapon_Sword)
      .Op("EquipWeapon_Hammer", &P::EquipWeapon_Hammer)
      .Op("EquipWeapon_Bow", &P::EquipWeapon_Bow)
      .Op("WeaponBeforeAction", &P::WeaponBeforeAction)
      .Op("WeaponAfterAction", &P::WeaponAfterAction)
      .Op("InitHealthKitCount", &P::InitHealthKitCount)
      .Op("OnClick_UseHealthKit", &P::OnClick_UseHealthKit)
      .Op("UsedAHealthKit", &P::UsedAHealthKit)
      .Op("HealthOn", &P::HealthOn)
      .Op("ShowBowZoomButton", &P::ShowBowZoomButton)
      .Op("HideBowZoomButton", &P::HideBowZoomButton)
      .Op("OnClick_BowZoom", &P::OnClick_BowZoom)
      .Op("ShowHorseControls", &P::ShowHorseControls)
      .Op("ShowTPSControls", &P::ShowTPSControls)
      .Op("ShowSwimControls", &P::ShowSwimControls)
      .Op("ShowClimbControls", &P::ShowClimbControls)
      .Op("HideMoutButton", &P::HideMoutButton)
      .Op("ShowJoyStickButton", &P::ShowJoyStickButton)
      .Op("ShowActionButton", &P::ShowActionButton)
      .Op("HideActionButton", &P::HideActionButton);
}

}  // namespace torvu
