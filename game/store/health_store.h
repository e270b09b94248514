#pragma once
// The HealthKit panel: 1, 2 or 3 HealthKits for cash.
#include "game/store/consumable_store.h"

namespace torvu {

class HealthStore final : public ConsumableStore {
 public:
  StoreType healthStoreType = StoreType::Menu;

  void OnClick_BuyOneHealthKit() { BuyHealthKit(1, 300); }
  void OnClick_BuyTwoHealthKit() { BuyHealthKit(2, 550); }
  void OnClick_BuyThreeHealthKit() { BuyHealthKit(3, 700); }
  void BuyHealthKit(int healthKitCount, int cash);
  // Brings the screens that show HealthKits up to date.
  void InitializeHealthKit();

  void VisitFields(FieldVisitor& v) override;

 private:
  StoreType Type() const override { return healthStoreType; }
  void RefreshAfterPurchase() override;
};

}  // namespace torvu
