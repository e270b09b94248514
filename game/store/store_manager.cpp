#include "game/store/store_manager.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void StoreManager::OnEnable() {
  RefreshData();
  Initialization();
}

void StoreManager::RefreshData() {
  if (MenuNavigator* navigator = canvasHandler.get())
    if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
}

void StoreManager::Initialization() {
  if (Text* cash = totalCashText.get()) cash->SetText(std::to_string(Prefs::GetCash()));
}

void StoreManager::GiveReward() {
  Prefs::SetCash(kFreeCash);
  PlayPurchaseSound();
  Announce("You received coins 500 cash", Refresh::TopBar);
}

void StoreManager::GiveGrenade() {
  Prefs::SetGrenadeCount(1);
  PlayPurchaseSound();
  Announce("You Collected One Grenade", Refresh::ConsumableCounts);
}

void StoreManager::GiveHealthKit() {
  Prefs::SetHealthCount(1);
  PlayPurchaseSound();
  Announce("You Collected One HealthKit", Refresh::ConsumableCounts);
}

void StoreManager::NoReward() {
  PlayNoCashSound();
  ShowInformation(canvasHandler.get(), this, "No video found! Try again later.");
  Initialization();
}

// In the menu the information popup replaces the store panel.
void StoreManager::Announce(const std::string& message, Refresh refresh) {
  MenuNavigator* navigator = canvasHandler.get();
  ShowInformation(navigator, this, message);
  Initialization();
  if (!navigator) return;
  if (refresh == Refresh::TopBar) {
    if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
  } else if (GearSelection* gears = navigator->Gears()) {
    gears->InitGrenadeAndHealthKit();
  }
}

void StoreManager::VisitFields(FieldVisitor& v) {
  v.Field("storeType", storeType);
  v.Field("canvasHandler", canvasHandler);
  v.Field("totalCashText", totalCashText, FieldNeed::Required);
}

TORVU_COMPONENT(StoreManager) {
  type.Op("RefreshData", &StoreManager::RefreshData)
      .Op("Initialization", &StoreManager::Initialization)
      .Op("GiveReward", &StoreManager::GiveReward)
      .Op("GiveGrenade", &StoreManager::GiveGrenade)
      .Op("GiveHealthKit", &StoreManager::GiveHealthKit)
      .Op("NoReward", &StoreManager::NoReward)
      .Op("OnRewarded_NoInternet", &StoreManager::OnRewarded_NoInternet);
}

}  // namespace torvu
