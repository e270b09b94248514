#pragma once
// The store panel: the player's cash and the three rewarded-advert offers,
// each paying one reward (500 cash, one grenade or one health kit). An offer
// wires the ads manager's reward and no-video events to this panel, replacing
// whoever wired them before, and asks for a rewarded advert; a pay-out clears
// the reward event first, so that a second reward event pays nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/store_type.h"

namespace torvu {

class HudMenuManager;
class MenuNavigator;

class StoreManager final : public Component {
 public:
  static constexpr int kFreeCash = 500;

  StoreType storeType = StoreType::Menu;
  Ref<MenuNavigator> canvasHandler;  // the menu's navigator; none in a mission
  Ref<HudMenuManager> hudMenus;      // the mission's HUD; used only in a mission (unset: the scene's HUD)
  Ref<Text> totalCashText;

  // The menu's top bar shows the stored values again.
  void RefreshData();
  // Shows the stored cash.
  void Initialization();
  // The advert offers: the click sound, the events wired, a rewarded advert asked for.
  void OnClick_GetFreeCoins();
  void OnClick_GetFreeGrenade();
  void OnClick_GetFreeHealthKit();
  void AddRewardListenersForFreeCoins() { AddRewardListeners(&StoreManager::GiveReward); }
  void AddRewardListenersForFreeGrenade() { AddRewardListeners(&StoreManager::GiveGrenade); }
  void AddRewardListenersForFreeHealthKit() { AddRewardListeners(&StoreManager::GiveHealthKit); }
  // The pay-outs of the offers.
  void GiveReward();
  void GiveGrenade();
  void GiveHealthKit();
  // No advert could be shown.
  void NoReward();
  void OnRewarded_NoInternet() { NoReward(); }
  // In a mission the panel has no way back of its own: its close button hides it.
  void OnClick_Close();

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  enum class Refresh { Cash, Grenades, HealthKits };  // what a pay-out changed
  using PayOut = void (StoreManager::*)();
  void AddRewardListeners(PayOut payOut);
  void OfferAdvert(PayOut payOut);
  static void ClearRewardListeners();
  void Announce(const std::string& message, Refresh refresh);
  // A mission's message goes to the HUD's information popup, shown over play.
  void ShowInMission(const std::string& message);
  HudMenuManager* Hud() const;
  void RefreshMission(Refresh refresh);
  void RefreshMenu(Refresh refresh);
};

}  // namespace torvu
