/*
 * Switches the gear screen between weapon types. A tap, or OnEnable with index 0, stores the type,
 * repaints the six tabs, shows the matching button list and then has GearSelection reset its
 * index. The tabs are matched by enum value but the lists by position, so gearContainers must be
 * in the order of SelectedWeaponType.
 */
#include "game/menus/gears_buttons_toggle.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/gear_selection.h"
#include "game/menus/gear_selection_tutorial.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/tab_sprites.h"

namespace torvu {

void GearsButtonsToggle::OnClick_ChangeWeaponContainer(int index) {
  PlayClickSound();
  // The range check guards the cast to the enum. For -1 or 6 the type, tabs and lists stay as they
  // are, yet the reset at the end still runs.
  if (index >= 0 && index <= 5) {
    selectedWeaponType = static_cast<SelectedWeaponType>(index);
    HighlightTab(selectedWeaponType);
    ShowButtonContainer(index);
    GearSelectionTutorial* tutorial = selectionTutorial.get();
    // The tutorial is told about the club tab while it is running, after the tab and its list have
    // already changed.
    if (selectedWeaponType == SelectedWeaponType::Club && tutorial && tutorial->IsRunning())
      tutorial->ClubButtonClicked();
  }
  if (GearSelection* screen = gearSelection.get()) screen->ResetGearIndex();
}

void GearsButtonsToggle::ShowButtonContainer(int index) {
  // Each list is switched on or off by comparing its position with the index, so no previous
  // choice has to be remembered. An index without a list, such as -1, hides them all.
  for (std::size_t i = 0; i < gearContainers.size(); ++i)
    if (GameObject* list = gearContainers[i].get()) list->SetActive(static_cast<int>(i) == index);
}

void GearsButtonsToggle::HighlightTab(SelectedWeaponType type) {
  SetTabLook(axeImage, axeSprites, type == SelectedWeaponType::Axe);
  SetTabLook(clubImage, clubSprites, type == SelectedWeaponType::Club);
  SetTabLook(maceImage, maceSprites, type == SelectedWeaponType::Mace);
  SetTabLook(swordImage, swordSprites, type == SelectedWeaponType::Sword);
  SetTabLook(hammerImage, hammerSprites, type == SelectedWeaponType::Hammer);
  SetTabLook(bowImage, bowSprites, type == SelectedWeaponType::Bow);
}

void GearsButtonsToggle::VisitFields(FieldVisitor& v) {
  v.Field("selectedWeaponType", selectedWeaponType);
  v.Field("selectionTutorial", selectionTutorial);
  v.Field("gearSelection", gearSelection, FieldNeed::Required);
  v.Field("axeImage", axeImage);
  v.Field("clubImage", clubImage);
  v.Field("maceImage", maceImage);
  v.Field("swordImage", swordImage);
  v.Field("hammerImage", hammerImage);
  v.Field("bowImage", bowImage);
  v.Field("axeSprites", axeSprites);
  v.Field("clubSprites", clubSprites);
  v.Field("maceSprites", maceSprites);
  v.Field("swordSprites", swordSprites);
  v.Field("hammerSprites", hammerSprites);
  v.Field("bowSprites", bowSprites);
  v.Field("gearContainers", gearContainers);
}

TORVU_COMPONENT(GearsButtonsToggle) {
  type.Op("OnClick_ChangeWeaponContainer", &GearsButtonsToggle::OnClick_ChangeWeaponContainer)
      .Op("ShowButtonContainer", &GearsButtonsToggle::ShowButtonContainer);
}

}  // namespace torvu
