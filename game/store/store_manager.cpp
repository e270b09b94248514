/*
 * Trades rewarded adverts for cash, a grenade or a health kit. Each offer hands its pay-out, as a
 * member pointer, to OfferAdvert(), which wires it to the ads manager and asks for an advert; the
 * result comes back later through one of two events. A pay-out clears the reward event, stores the
 * reward, then announces it and refreshes the displays that show it. The store type decides
 * whether message and refresh go to the mission's HUD or to the menu, and a missing advert ends in
 * NoReward() instead.
 */
#include "game/store/store_manager.h"

#include "engine/scene/field_visitor.h"
#include "engine/core/component_log.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/top_bar_script.h"
#include "game/mission/hud_menu_manager.h"
#include "game/services/ads_manager.h"
#include "game/store/grenade_store.h"
#include "game/store/health_store.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void StoreManager::OnEnable() {
  RefreshData();
  Initialization();
}

void StoreManager::RefreshData() {
  // The navigator is unset in a mission, which makes this a no-op there.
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
  // With no manager there is no event to wait for, so the player is told at once, through the same
  // path as a missing video.
  if (!ads) {
    LogError(this, "no ads manager to show a rewarded advert");
    NoReward();
    return;
  }
  // Wired before the request, so that an event raised during the call already finds its listener.
  AddRewardListeners(payOut);
  ads->ShowRewardedAdIfReady();
}

// The ads manager outlives the menu's scene: a listener finds its panel gone then and does nothing.
void StoreManager::AddRewardListeners(PayOut payOut) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  Ref<StoreManager> self(this);
  // Both events are emptied first. Without that, asking for coins and then for a grenade would
  // leave two pay-outs waiting on one reward.
  ads->OnUserEarnedRewardEvent.RemoveAll();
  ads->OnNoVideoAvailableEvent.RemoveAll();
  // The listener keeps a Ref and looks the panel up when the event arrives, because an advert can
  // end long after this call has returned.
  ads->OnUserEarnedRewardEvent.Add([self, payOut] {
    if (StoreManager* store = self.get()) (store->*payOut)();
  });
  ads->OnNoVideoAvailableEvent.Add([self] {
    if (StoreManager* store = self.get()) store->OnRewarded_NoInternet();
  });
}

void StoreManager::ClearRewardListeners() {
  // The no-video listener stays in place until the next offer replaces it.
  if (AdsManager* ads = AdsManager::Instance()) ads->OnUserEarnedRewardEvent.RemoveAll();
}

void StoreManager::GiveReward() {
  // Cleared before anything is paid, so a repeated reward event finds no listener.
  ClearRewardListeners();
  Prefs::SetCash(kFreeCash);
  PlayPurchaseSound();
  // The amount in this text is written out by hand; keep it in step with kFreeCash.
  Announce("You received coins 500 cash", Refresh::Cash);
}

void StoreManager::GiveGrenade() {
  ClearRewardListeners();
  Prefs::SetGrenadeCount(1);
  PlayPurchaseSound();
  Announce("You Collected One Grenade", Refresh::Grenades);
}

void StoreManager::GiveHealthKit() {
  ClearRewardListeners();
  Prefs::SetHealthCount(1);
  PlayPurchaseSound();
  Announce("You Collected One HealthKit", Refresh::HealthKits);
}

// Shared by a missing ads manager and the no-video event. Nothing stored changes here.
void StoreManager::NoReward() {
  PlayNoCashSound();
  const std::string message = "No video found! Try again later.";
  if (storeType == StoreType::Gameplay) ShowInMission(message);
  else ShowInformation(canvasHandler.get(), this, message);
  Initialization();
}

void StoreManager::OnClick_Close() {
  PlayClickSound();
  gameObject()->SetActive(false);
}

// In the menu the information popup replaces the store panel.
void StoreManager::Announce(const std::string& message, Refresh refresh) {
  // The mission branch puts its message on the HUD and refreshes the item panels; the menu branch
  // uses the navigator for both. In either case the panel's own cash label is read again.
  if (storeType == StoreType::Gameplay) {
    ShowInMission(message);
    RefreshMission(refresh);
    Initialization();
    return;
  }
  ShowInformation(canvasHandler.get(), this, message);
  Initialization();
  RefreshMenu(refresh);
}

// A panel the scene gives no HUD (the offers on the grenade and health-kit panels) uses the scene's own.
HudMenuManager* StoreManager::Hud() const { return hudMenus ? hudMenus.get() : HudMenuManager::Instance(); }

void StoreManager::ShowInMission(const std::string& message) {
  HudMenuManager* hud = Hud();
  // The HUD and its popup can each be absent, and both cases end in the one error below. The
  // reward has already been stored by then, so only the message is lost.
  InfoDialoge* info = hud ? hud->infoMenu.get() : nullptr;
  if (!info) {
    LogError(this, "no HUD information popup to show \"" + message + "\"");
    return;
  }
  info->gameObject()->SetActive(true);
  info->ShowInformation(message);
}

// The grenade and health-kit panels may be open over the store at the same time.
void StoreManager::RefreshMission(Refresh refresh) {
  HudMenuManager* hud = Hud();
  if (!hud) return;
  // The HUD holds the panels as plain objects, so the store component is looked up on each; a null
  // result skips that panel's refresh.
  GrenadeStore* grenades = hud->grenadeStoreMenu ? hud->grenadeStoreMenu->GetComponent<GrenadeStore>() : nullptr;
  HealthStore* kits = hud->healthKitStoreMenu ? hud->healthKitStoreMenu->GetComponent<HealthStore>() : nullptr;
  switch (refresh) {
    case Refresh::Cash:
      // Both panels carry a cash label of their own, so a cash reward touches the two of them.
      if (grenades) grenades->Initialization();
      if (kits) kits->Initialization();
      break;
    case Refresh::Grenades:
      if (grenades) grenades->InitializeGrenades();
      break;
    case Refresh::HealthKits:
      // This reaches the player controls through the panel, so without a health-kit panel on the
      // HUD the count is not refreshed here.
      if (kits) kits->InitializeHealthKit();
      break;
  }
}

void StoreManager::RefreshMenu(Refresh refresh) {
  MenuNavigator* navigator = canvasHandler.get();
  if (!navigator) return;
  // Free items cost nothing, so the top bar is refreshed for cash alone and the gear screen for
  // grenades and kits. A purchase, by contrast, refreshes both.
  if (refresh == Refresh::Cash) {
    if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
  } else if (GearSelection* gears = navigator->Gears()) {
    gears->InitGrenadeAndHealthKit();
  }
}

void StoreManager::VisitFields(FieldVisitor& v) {
  v.Field("storeType", storeType);
  v.Field("canvasHandler", canvasHandler);
  v.Field("hudMenus", hudMenus);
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
      .Op("OnRewarded_NoInternet", &StoreManager::OnRewarded_NoInternet)
      .Op("OnClick_Close", &StoreManager::OnClick_Close);
}

}  // namespace torvu
