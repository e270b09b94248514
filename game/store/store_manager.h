#pragma once
// The store panel: the player's cash and the three rewarded-advert offers,
// each paying one reward (500 cash, one grenade or one health kit).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/store_type.h"

namespace torvu {

class MenuNavigator;

class StoreManager final : public Component {
 public:
  static constexpr int kFreeCash = 500;

  StoreType storeType = StoreType::Menu;
  Ref<MenuNavigator> canvasHandler;  // the menu's navigator; none in a mission
  Ref<Text> totalCashText;

  // The menu's top bar shows the stored values again.
  void RefreshData();
  // Shows the stored cash.
  void Initialization();
  // The pay-outs of the offers.
  void GiveReward();
  void GiveGrenade();
  void GiveHealthKit();
  // No advert could be shown.
  void NoReward();
  void OnRewarded_NoInternet() { NoReward(); }

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  enum class Refresh { TopBar, ConsumableCounts };
  void Announce(const std::string& message, Refresh refresh);
};

}  // namespace torvu
