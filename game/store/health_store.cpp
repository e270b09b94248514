/*
 * Supplies the health-kit side of a sale: the count and price go to the shared Buy() together with
 * the function that adds kits, and without the purchase sound. After a sale the base calls back
 * into RefreshAfterPurchase(), which updates either the mission's player controls or the menu's
 * screens, by store type.
 */
#include "game/store/health_store.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/top_bar_script.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {

void HealthStore::BuyHealthKit(int healthKitCount, int cash) {
  Buy({healthKitCount, cash, " HealthKit", &PlayerPrefsManager::SetHealthCount, false});
}

// The mission's player controls show the kit count; a scene without them has nothing to refresh.
void HealthStore::InitializeHealthKit() {
  if (PlayerUIManager* controls = PlayerUIManager::Instance()) controls->InitHealthKitCount();
}

void HealthStore::RefreshAfterPurchase() {
  // In a mission the kit count on the player controls is refreshed and the menu is left alone.
  if (healthStoreType == StoreType::Gameplay) {
    InitializeHealthKit();
    return;
  }
  MenuNavigator* navigator = MenuNavigator::Current();
  // Without a navigator there is no menu screen to update; the sale itself is already complete.
  if (!navigator) return;
  if (GearSelection* gears = navigator->Gears()) gears->InitGrenadeAndHealthKit();
  if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
}

void HealthStore::VisitFields(FieldVisitor& v) {
  v.Field("healthStoreType", healthStoreType);
  VisitStoreFields(v);
}

TORVU_COMPONENT(HealthStore) {
  type.Op("Initialization", &HealthStore::Initialization)
      .Op("OnClick_Back", &HealthStore::OnClick_Back)
      .Op("OnClick_BuyOneHealthKit", &HealthStore::OnClick_BuyOneHealthKit)
      .Op("OnClick_BuyTwoHealthKit", &HealthStore::OnClick_BuyTwoHealthKit)
      .Op("OnClick_BuyThreeHealthKit", &HealthStore::OnClick_BuyThreeHealthKit)
      .Op("InitializeHealthKit", &HealthStore::InitializeHealthKit);
}

}  // namespace torvu
