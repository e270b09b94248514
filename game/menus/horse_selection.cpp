/*
 * Runs the horse screen around currentHorseIndex, which selects the model, specs, price and
 * buttons to show. Enabling the screen starts from the equipped horse in the preferences, browsing
 * changes just the index, and buying or equipping writes to the preferences. CheckForLocks reads
 * ownership and the equipped horse back from there, so it has to run after each change of the
 * index or of those values. The orbit camera in cam is replaced on each accepted selection and
 * destroyed when the screen is disabled.
 */
#include "game/menus/horse_selection.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/display_stand.h"
#include "game/menus/horse_specs_manager.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void HorseSelection::OnEnable() {
  if (MenuNavigator* navigator = canvasHandler.get()) navigator->EnableMenu(MenuNames::HORSE_SELECTION);
  // Hiding comes first because HorseInitialization turns on one model and does not turn off the
  // others. The price and lock updates follow it because they read the index it sets.
  HideAllHorses();
  HorseInitialization();
  UpdatePrices();
  CheckForLocks();
  SetShown(rotHand, true);
}

void HorseSelection::OnDisable() {
  DestroyOrbitCamera(cam);
  HideAllHorses();
}

void HorseSelection::HorseInitialization() {
  // The saved index is passed through IndexInRange with the number of models, as the list may be
  // shorter than when the index was saved.
  currentHorseIndex = IndexInRange(Prefs::GetCurrentlySelectedHorse(), static_cast<int>(horses.size()), this, "horse");
  ShowSpecs(currentHorseIndex);
  SetModelShown(horses, currentHorseIndex, true);
  ReplaceOrbitCamera(cam, horseCamera, horseCameraViewPos);
}

void HorseSelection::HideAllHorses() { HideModels(horses); }

void HorseSelection::OnClick_SelectHorseByIndex(int i) {
  PlayClickSound();
  // Checked before anything changes, so a bad index leaves the current horse on show.
  if (!HasPlace(horses, i)) {
    LogError(this, "no horse " + std::to_string(i));
    return;
  }
  // The old model is hidden while currentHorseIndex still points to it. Hiding before showing also
  // matters when the same horse is tapped again: the other order would leave it hidden.
  SetModelShown(horses, currentHorseIndex, false);
  currentHorseIndex = i;
  SetModelShown(horses, i, true);
  ShowSpecs(i);
  CheckForLocks();
  UpdatePrices();
  ReplaceOrbitCamera(cam, horseCamera, horseCameraViewPos);
}

void HorseSelection::OnClick_SelectHorse() {
  PlayClickSound();
  // Ownership is checked here as well, since this op can be called whatever CheckForLocks has done
  // with the equip button.
  if (!IsOwned(currentHorseIndex)) {
    LogError(this, "horse " + std::to_string(currentHorseIndex) + " is not owned: not equipped");
    return;
  }
  Prefs::SetCurrentlySelectedHorse(currentHorseIndex);
  CheckForLocks();
}

void HorseSelection::OnClick_BuyHorse() {
  PlayClickSound();
  if (IsOwned(currentHorseIndex)) return;  // a second press of the same purchase
  // The price is looked up before any write, so a horse without one is neither unlocked nor
  // charged for.
  std::optional<int> price = PriceOf(currentHorseIndex);
  if (!price) {
    LogError(this, "no price for horse " + std::to_string(currentHorseIndex) + ": not sold");
    return;
  }
  // Cash equal to the price is enough: 500 buys a horse at 500, while 499 opens the store instead.
  if (Prefs::GetCash() < *price) {
    PlayNoCashSound();
    if (MenuNavigator* navigator = canvasHandler.get()) navigator->ShowSubMenu(SubMenuNames::STORE);
    return;
  }
  // Both writes land in this frame's commit of the preference store.
  Prefs::SetUnlockHorse(currentHorseIndex, Prefs::Yes);
  Prefs::DeductCash(*price);
  // Runs after the unlock is written, so the lock and purchase button give way to the equip
  // button. Buying does not equip the horse.
  CheckForLocks();
  if (MenuNavigator* navigator = canvasHandler.get())
    if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
  PlayPurchaseSound();
}

void HorseSelection::UpdatePrices() {
  Text* label = horsePriceText.get();
  if (!label) return;
  std::optional<int> price = PriceOf(currentHorseIndex);
  // A horse without a price gets an empty label, which clears the price of the one shown before.
  label->SetText(price ? std::to_string(*price) : "");
}

void HorseSelection::CheckForLocks() {
  bool owned = IsOwned(currentHorseIndex);
  SetShown(lockImage, !owned);
  SetShown(purchaseHorseButton, !owned);
  if (Text* price = horsePriceText.get())
    if (Transform* parent = price->transform().parent()) parent->gameObject()->SetActive(!owned);
  // One of three buttons ends up shown: purchase if not owned, equip if owned, or the equipped
  // mark if owned and selected. Ownership is part of the test so that a selected but locked horse
  // still shows as locked.
  bool equipped = owned && Prefs::GetCurrentlySelectedHorse() == currentHorseIndex;
  SetShown(equipHorseButton, owned && !equipped);
  SetShown(equipedHorseButton, equipped);
}

bool HorseSelection::IsOwned(int index) const { return Prefs::IsYes(Prefs::GetUnlockHorse(index)); }

// Gives no price when the navigator or table is missing, the index is outside the list or the
// entry is negative. Zero is a valid price, so such a horse can be bought with no cash.
std::optional<int> HorseSelection::PriceOf(int index) const {
  const MenuNavigator* navigator = canvasHandler.get();
  const GameData* table = navigator ? navigator->GameTable() : nullptr;
  if (!table || !HasPlace(table->horsePrices, index)) return std::nullopt;
  int price = table->horsePrices[static_cast<std::size_t>(index)];
  if (price < 0) return std::nullopt;
  return price;
}

void HorseSelection::SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* target = object.get()) target->SetActive(shown);
}

void HorseSelection::ShowSpecs(int index) {
  if (HorseSpecsManager* specs = horseSpecs.get()) specs->SetHorseSpecs(index);
}

void HorseSelection::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler);  // set where the screen is placed
  v.Field("horseCamera", horseCamera);
  v.Field("horseCameraViewPos", horseCameraViewPos);
  v.Field("horses", horses);
  v.Field("horseSpecs", horseSpecs, FieldNeed::Required);
  v.Field("currentHorseIndex", currentHorseIndex);
  v.Field("rotHand", rotHand);
  v.Field("equipHorseButton", equipHorseButton, FieldNeed::Required);
  v.Field("equipedHorseButton", equipedHorseButton, FieldNeed::Required);
  v.Field("lockImage", lockImage, FieldNeed::Required);
  v.Field("purchaseHorseButton", purchaseHorseButton, FieldNeed::Required);
  v.Field("horsePriceText", horsePriceText, FieldNeed::Required);
}

TORVU_COMPONENT(HorseSelection) {
  type.Op("OnClick_SelectHorseByIndex", &HorseSelection::OnClick_SelectHorseByIndex)
      .Op("OnClick_SelectHorse", &HorseSelection::OnClick_SelectHorse)
      .Op("OnClick_BuyHorse", &HorseSelection::OnClick_BuyHorse)
      .Op("HorseInitialization", &HorseSelection::HorseInitialization)
      .Op("HideAllHorses", &HorseSelection::HideAllHorses)
      .Op("UpdatePrices", &HorseSelection::UpdatePrices)
      .Op("CheckForLocks", &HorseSelection::CheckForLocks);
}

}  // namespace torvu
