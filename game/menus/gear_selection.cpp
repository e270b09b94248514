/*
 * Runs the browsing and equipping of weapons. The shown type is read from the tab strip whenever
 * it is needed, currentGearIndex is the weapon on view, and the equipped weapon is the stored
 * index of that type. Browsing changes only the view, while Onclick_SelectGear writes the stored
 * index. After the strip changes its type, ResetGearIndex has to run so that currentGearIndex
 * belongs to the new type's list.
 */
#include "game/menus/gear_selection.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/display_stand.h"
#include "game/menus/gear_selection_tutorial.h"
#include "game/menus/gear_spec_manager.h"
#include "game/menus/gears_buttons_toggle.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/selected_armor.h"
#include "game/menus/weapon_choice.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void GearSelection::OnEnable() {
  if (MenuNavigator* navigator = canvasHandler.get()) navigator->EnableMenu(MenuNames::GEAR_SELECTION);
  HideAllGears();
  FirstWeaponInitialization();
  ReplaceOrbitCamera(cam, gearCamera, gearCameraViewPos);
  if (GameObject* model = character.get()) model->SetActive(true);
  InitGrenadeAndHealthKit();
  // Compares currentGearIndex with the stored index, so it has to follow
  // FirstWeaponInitialization, which sets it.
  CheckForLocks();
  if (GameObject* hint = rotHand.get()) hint->SetActive(true);
}

void GearSelection::OnDisable() {
  DestroyOrbitCamera(cam);
  if (GameObject* model = character.get()) model->SetActive(false);
  HideAllGears();
}

// Opens with the stored axe without asking the strip for its type, and sets specs and model
// directly, so the click sound of OnClick_SelectGearByIndex is not played.
void GearSelection::FirstWeaponInitialization() {
  currentGearIndex = StoredIndexInRange(SelectedWeaponType::Axe);
  if (GearSpecManager* specs = gearSpecs.get()) specs->SetAxeSpecs(currentGearIndex);
  SetModelShown(axeGear, currentGearIndex, true);
}

void GearSelection::ResetGearIndex() {
  // All types are hidden because the model on view belongs to the former type, which CurrentType
  // no longer names.
  HideAllGears();
  SelectedWeaponType type = CurrentType();
  if (Animator* animator = characterAnimator.get()) animator->SetBool("IsBowEquiped", type == SelectedWeaponType::Bow);
  currentGearIndex = StoredIndexInRange(type);
  // The click handler does the rest: model, specs, equip button and a new camera, along with the
  // click sound.
  OnClick_SelectGearByIndex(currentGearIndex);
}

void GearSelection::OnClick_SelectGearByIndex(int i) {
  PlayClickSound();
  SelectedWeaponType type = CurrentType();
  const std::vector<Ref<GameObject>>& gears = GearsOf(type);
  // Checked before anything is hidden, so a bad index leaves the current weapon on view.
  if (!HasPlace(gears, i)) {
    LogError(this, "no weapon " + std::to_string(i) + " of this type");
    return;
  }
  // The 1 has to agree with GearSelectionTutorial::kGuidedClub. TutorialRunning is false for an
  // unset tutorial, which is what allows the dereference after it.
  if (type == SelectedWeaponType::Club && i == 1 && TutorialRunning()) selectionTutorial->ClubWeaponClicked();
  // Hiding comes before showing: when i is already the current index, the reverse order would
  // leave its model hidden.
  SetModelShown(gears, currentGearIndex, false);
  currentGearIndex = i;
  SetModelShown(gears, i, true);
  ShowSpecs(i);
  CheckForLocks();
  // A new copy drops the rotation, zoom and spin left from dragging the previous weapon.
  ReplaceOrbitCamera(cam, gearCamera, gearCameraViewPos);
}

void GearSelection::Onclick_SelectGear() {
  PlayClickSound();
  SelectedWeaponType type = CurrentType();
  if (type == SelectedWeaponType::Club && currentGearIndex == 1 && TutorialRunning())
    selectionTutorial->ClubWeaponEquiped();
  StoreWeaponIndex(type, currentGearIndex);
  // Reads the stored index back, so it has to follow the store; otherwise Equip would stay visible
  // for the weapon just equipped.
  CheckForLocks();
  if (SelectedArmor* armor = selectedArmor.get()) armor->CheckEquiped();
}

void GearSelection::InitGrenadeAndHealthKit() {
  if (Text* grenades = grenadeCountText.get()) grenades->SetText(std::to_string(Prefs::GetGrenadeCount()));
  if (Text* kits = healthKitCountText.get()) kits->SetText(std::to_string(Prefs::GetHealthCountCount()));
}

void GearSelection::HideAllGears() {
  // A new weapon type has to be added here and in GearsOf, or its models would stay visible when
  // another type is chosen.
  for (auto type : {SelectedWeaponType::Axe, SelectedWeaponType::Club, SelectedWeaponType::Mace,
                    SelectedWeaponType::Sword, SelectedWeaponType::Hammer, SelectedWeaponType::Bow})
    HideModels(GearsOf(type));
}

void GearSelection::CheckForLocks() {
  // The stored index is compared as it is, not brought into range. With 3 models and a stored 5,
  // weapon 2 is on view, 5 differs from 2, and Equip stays available to store a valid index.
  bool equipped = StoredWeaponIndex(CurrentType()) == currentGearIndex;
  if (GameObject* button = equipGearButton.get()) button->SetActive(!equipped);
  if (GameObject* marker = equipedGearButton.get()) marker->SetActive(equipped);
}

SelectedWeaponType GearSelection::CurrentType() const {
  const GearsButtonsToggle* strip = gearsButtonsToggle.get();
  // Without a strip the answer is Axe, the type FirstWeaponInitialization opens with.
  return strip ? strip->selectedWeaponType : SelectedWeaponType::Axe;
}

const std::vector<Ref<GameObject>>& GearSelection::GearsOf(SelectedWeaponType type) const {
  switch (type) {
    case SelectedWeaponType::Axe: return axeGear;
    case SelectedWeaponType::Club: return clubGear;
    case SelectedWeaponType::Mace: return maceGear;
    case SelectedWeaponType::Sword: return swordGear;
    case SelectedWeaponType::Hammer: return hammerGear;
    case SelectedWeaponType::Bow: return bowGear;
  }
  return axeGear;
}

int GearSelection::StoredIndexInRange(SelectedWeaponType type) const {
  // An empty list gives 0, which SetModelShown and OnClick_SelectGearByIndex then turn away with
  // HasPlace.
  return IndexInRange(StoredWeaponIndex(type), static_cast<int>(GearsOf(type).size()), this, "weapon");
}

bool GearSelection::TutorialRunning() const {
  const GearSelectionTutorial* tutorial = selectionTutorial.get();
  return tutorial && tutorial->IsRunning();
}

void GearSelection::ShowSpecs(int index) {
  if (GearSpecManager* specs = gearSpecs.get()) specs->SetSpecs(CurrentType(), index);
}

// The camera copy in cam is not listed: ReplaceOrbitCamera and DestroyOrbitCamera handle its whole
// life.
void GearSelection::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler);  // set where the screen is placed
  v.Field("selectionTutorial", selectionTutorial);
  v.Field("gearCamera", gearCamera);
  v.Field("gearCameraViewPos", gearCameraViewPos);
  v.Field("character", character);
  v.Field("characterAnimator", characterAnimator);
  v.Field("axeGear", axeGear);
  v.Field("clubGear", clubGear);
  v.Field("maceGear", maceGear);
  v.Field("swordGear", swordGear);
  v.Field("hammerGear", hammerGear);
  v.Field("bowGear", bowGear);
  v.Field("selectedArmor", selectedArmor);
  v.Field("gearSpecs", gearSpecs, FieldNeed::Required);
  v.Field("gearsButtonsToggle", gearsButtonsToggle, FieldNeed::Required);
  v.Field("currentGearIndex", currentGearIndex);
  v.Field("grenadeCountText", grenadeCountText);
  v.Field("healthKitCountText", healthKitCountText);
  v.Field("rotHand", rotHand);
  v.Field("equipGearButton", equipGearButton, FieldNeed::Required);
  v.Field("equipedGearButton", equipedGearButton, FieldNeed::Required);
}

TORVU_COMPONENT(GearSelection) {
  type.Op("OnClick_SelectGearByIndex", &GearSelection::OnClick_SelectGearByIndex)
      .Op("Onclick_SelectGear", &GearSelection::Onclick_SelectGear)
      .Op("InitGrenadeAndHealthKit", &GearSelection::InitGrenadeAndHealthKit)
      .Op("ResetGearIndex", &GearSelection::ResetGearIndex)
      .Op("FirstWeaponInitialization", &GearSelection::FirstWeaponInitialization)
      .Op("HideAllGears", &GearSelection::HideAllGears)
      .Op("CheckForLocks", &GearSelection::CheckForLocks);
}

}  // namespace torvu
