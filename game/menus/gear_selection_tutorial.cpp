/*
 * Leads the player through equipping one club by locking buttons and freeing them one step at a
 * time. ClubButtonClicked, ClubWeaponClicked, ClubWeaponEquiped and BackButtonClicked each end one
 * step, and the first three open the next; GearSelection calls the middle two. Lock and Unlock
 * share before_, the record of former button states. BackButtonClicked saves the flag that
 * IsRunning reads.
 */
#include "game/menus/gear_selection_tutorial.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/gears_buttons_toggle.h"

namespace torvu {
namespace {

void Show(const Ref<GameObject>& pointer, bool shown) {
  if (GameObject* object = pointer.get()) object->SetActive(shown);
}

void Freeze(const Ref<ScrollRect>& view, bool frozen) {
  if (ScrollRect* scroll = view.get()) scroll->SetEnabled(!frozen);
}

}  // namespace

bool GearSelectionTutorial::IsRunning() const {
  const PlayerDataController* saved = PlayerDataController::Instance();
  return saved && !saved->playerData.usedWeaponSelectionBefore;
}

void GearSelectionTutorial::OnEnable() {
  if (IsRunning()) Begin();
}

// Also runs when no walk-through was started; before_ is then empty and only the two scroll views
// are enabled.
void GearSelectionTutorial::OnDisable() { Unlock(); }

void GearSelectionTutorial::Begin() {
  allButtons.clear();
  // The search covers the world, not just this screen's lists, so buttons of other screens can be
  // locked too.
  for (Button* button : Engine::Get().world().FindObjectsOfType<Button>()) allButtons.emplace_back(button);
  Lock(allButtons);
  Lock(axeButtons);
  Freeze(axeScrollRect, true);
  // Has to follow the locks, which may include the club tab.
  if (Button* tab = clubButton.get()) tab->SetInteractable(true);
  Show(clubButtonAnim, true);
}

void GearSelectionTutorial::ClubButtonClicked() {
  Lock(clubButtons);
  Lock({clubButton});
  Show(clubButtonAnim, false);
  // Comes after the club buttons are locked, so the guided weapon can be tapped even if it is one
  // of them.
  if (Button* weapon = clubUpgrableButton.get()) weapon->SetInteractable(true);
  Show(clubUpgrableAnimation, true);
  Freeze(clubScrollRect, true);
}

void GearSelectionTutorial::ClubWeaponClicked() {
  Lock({clubUpgrableButton});
  Show(clubUpgrableAnimation, false);
  // A player who equipped the guided club and left before Next finds the
  // equipped mark where Equip was: the walk-through goes on to Next.
  if (PlayerPrefsManager::GetCurrentlySelectedClub() == kGuidedClub) {
    ClubWeaponEquiped();
    return;
  }
  if (Button* equip = equipButton.get()) equip->SetInteractable(true);
  Show(equipButtonAnim, true);
}

void GearSelectionTutorial::ClubWeaponEquiped() {
  Lock({equipButton});
  Show(equipButtonAnim, false);
  Button* next = nextButton.get();
  if (!next) return;
  // Reopening the screen can lead here again; the flag keeps a second listener off the same
  // button.
  if (!nextListening_) {
    // The tutorial may be gone by the time Next is tapped.
    next->onClick.AddListener([self = Ref<GearSelectionTutorial>(this)] {
      if (GearSelectionTutorial* tutorial = self.get()) tutorial->BackButtonClicked();
    });
    nextListening_ = true;
  }
  next->SetInteractable(true);
  Show(nextButtonAnim, true);
}

void GearSelectionTutorial::BackButtonClicked() {
  PlayerDataController* saved = PlayerDataController::Instance();
  // The listener stays on Next after the walk-through, so later taps end here without another
  // save.
  if (!saved || saved->playerData.usedWeaponSelectionBefore) return;
  Show(nextButtonAnim, false);
  Unlock();
  saved->playerData.usedWeaponSelectionBefore = true;
  saved->Save();
}

void GearSelectionTutorial::Lock(const std::vector<Ref<Button>>& buttons) {
  for (const Ref<Button>& ref : buttons) {
    Button* button = ref.get();
    if (!button) continue;
    // Only the first lock records a state. A button that was interactable and is locked by both
    // Begin and ClubButtonClicked keeps its recorded true; recording it again would store false
    // and leave it dead after Unlock.
    bool known = std::any_of(before_.begin(), before_.end(), [button](const Saved& s) { return s.button.get() == button; });
    if (!known) before_.push_back({ref, button->IsInteractable()});
    button->SetInteractable(false);
  }
}

void GearSelectionTutorial::Unlock() {
  for (const Saved& saved : before_)
    if (Button* button = saved.button.get()) button->SetInteractable(saved.interactable);
  // Emptied so that OnDisable after a finished walk-through does not restore old states over newer
  // ones, and the next walk-through records afresh.
  before_.clear();
  Freeze(axeScrollRect, false);
  Freeze(clubScrollRect, false);
}

// The list allButtons is left out because Begin clears and refills it.
void GearSelectionTutorial::VisitFields(FieldVisitor& v) {
  v.Field("gearSelection", gearSelection);
  v.Field("buttonsToggle", buttonsToggle);
  v.Field("clubButton", clubButton);
  v.Field("clubButtonAnim", clubButtonAnim);
  v.Field("axeButtons", axeButtons);
  v.Field("axeScrollRect", axeScrollRect);
  v.Field("clubButtons", clubButtons);
  v.Field("clubScrollRect", clubScrollRect);
  v.Field("clubUpgrableButton", clubUpgrableButton);
  v.Field("clubUpgrableAnimation", clubUpgrableAnimation);
  v.Field("equipButton", equipButton);
  v.Field("equipButtonAnim", equipButtonAnim);
  v.Field("nextButton", nextButton);
  v.Field("nextButtonAnim", nextButtonAnim);
}

TORVU_COMPONENT(GearSelectionTutorial) {
  type.Op("ClubButtonClicked", &GearSelectionTutorial::ClubButtonClicked)
      .Op("ClubWeaponClicked", &GearSelectionTutorial::ClubWeaponClicked)
      .Op("ClubWeaponEquiped", &GearSelectionTutorial::ClubWeaponEquiped)
      .Op("BackButtonClicked", &GearSelectionTutorial::BackButtonClicked);
}

}  // namespace torvu
