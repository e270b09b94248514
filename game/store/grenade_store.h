#pragma once
// The Grenade panel: 1, 2 or 3 Grenades for cash.
#include "game/store/consumable_store.h"

namespace torvu {

class GrenadeStore final : public ConsumableStore {
 public:
  StoreType grenadeStoreType = StoreType::Menu;

  void OnClick_BuyOneGrenade() { BuyGrenade(1, 250); }
  void OnClick_BuyTwoGrenade() { BuyGrenade(2, 450); }
  void OnClick_BuyThreeGrenade() { BuyGrenade(3, 600); }
  void BuyGrenade(int grenadeCount, int cash);
  // Brings the screens that show Grenades up to date.
  void InitializeGrenades();

  void VisitFields(FieldVisitor& v) override;

 private:
  StoreType Type() const override { return grenadeStoreType; }
  void RefreshAfterPurchase() override;
};

}  // namespace torvu
