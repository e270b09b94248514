#pragma once
// What the grenade and health-kit panels share: their cash label, their own
// small message popup, and buying a number of items for cash.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/core/store_type.h"

namespace torvu {

class ConsumableStore : public Component {
 public:
  Ref<Text> totalCashText;
  Ref<GameObject> infoPopup;
  Ref<Text> infoText;

  // Shows the stored cash.
  void Initialization();
  // Closes the panel; in a mission the game runs on again.
  void OnClick_Back();

  void OnEnable() override;

 protected:
  struct Offer {
    int count;
    int cash;
    const char* itemName;  // " Grenade", " HealthKit"
    void (*addItems)(int count);
    bool withSound;
  };
  virtual StoreType Type() const = 0;
  // Adds the items and takes the cash, in the same frame, or, with too little
  // cash, changes nothing and says so. Cash equal to the price is enough.
  void Buy(const Offer& offer);
  void VisitStoreFields(FieldVisitor& v);

 private:
  virtual void RefreshAfterPurchase() = 0;
  void ShowMessage(const std::string& message);
  void CloseInfoPopupSoon();
  Routine CloseInfoPopup();
};

}  // namespace torvu
