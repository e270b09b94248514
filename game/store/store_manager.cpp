#include "game/store/store_manager.h"

#include "engine/scene/field_visitor.h"
#include "engine/core/component_log.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/top_bar_script.h"
#include "game/services/ads_manager.h"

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

void StoreManager::OnClick_GetFreeCoins() { OfferAdvert(&StoreManager::GiveReward); }
void StoreManager::OnClick_GetFreeGrenade() { OfferAdvert(&StoreManager::GiveGrenade); }
void StoreManager::OnClick_GetFreeHealthKit() { OfferAdvert(&StoreManager::GiveHealthKit); }

void StoreManager::OfferAdvert(PayOut payOut) {
  PlayClickSound();
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    LogError(this, "no ads manager to show a rewarded advert");
    NoReward();
    return;
  }
  AddRewardListeners(payOut);
  ads->ShowRewardedAdIfReady();
}

// The ads manager outlives the menu's scene: a listener finds its panel gone then and does nothing.
void StoreManager::AddRewardListeners(PayOut payOut) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  Ref<StoreManager> self(this);
  ads->OnUserEarnedRewardEvent.RemoveAll();
  ads->OnNoVideoAvailableEvent.RemoveAll();
  ads->OnUserEarnedRewardEvent.Add([self, payOut] {
    if (StoreManager* store = self.get()) (store->*payOut)();
  });
  ads->OnNoVideoAvailableEvent.Add([self] {
    if (StoreManager* store = self.get()) store->OnRewarded_NoInternet();
  });
}

void StoreManager::ClearRewardListeners() {
  if (AdsManager* ads = AdsManager::Instance()) ads->OnUserEarnedRewardEvent.RemoveAll();
}

void StoreManager::GiveReward() {
  ClearRewardListeners();
  Prefs::SetCash(kFreeCash);
  PlayPurchaseSound();
  Announce("You received coins 500 cash", Refresh::TopBar);
}

void StoreManager::GiveGrenade() {
  ClearRewardListeners();
  Prefs::SetGrenadeCount(1);
  PlayPurchaseSound();
  Announce("You Collected One Grenade", Refresh::ConsumableCounts);
}

void StoreManager::GiveHealthKit() {
  ClearRewardListeners();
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
      .Op("OnClick_GetFreeCoins", &StoreManager::OnClick_GetFreeCoins)
      .Op("OnClick_GetFreeGrenade", &StoreManager::OnClick_GetFreeGrenade)
      .Op("OnClick_GetFreeHealthKit", &StoreManager::OnClick_GetFreeHealthKit)
      .Op("AddRewardListenersForFreeCoins", &StoreManager::AddRewardListenersForFreeCoins)
      .Op("AddRewardListenersForFreeGrenade", &StoreManager::AddRewardListenersForFreeGrenade)
      .Op("AddRewardListenersForFreeHealthKit", &StoreManager::AddRewardListenersForFreeHealthKit)
      .Op("GiveReward", &StoreManager::GiveReward)
      .Op("GiveGrenade", &StoreManager::GiveGrenade)
      .Op("GiveHealthKit", &StoreManager::GiveHealthKit)
      .Op("NoReward", &StoreManager::NoReward)
      .Op("OnRewarded_NoInternet", &StoreManager::OnRewarded_NoInternet);
}

}  // namespace torvu
