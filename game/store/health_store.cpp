#include "game/store/health_store.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

void HealthStore::BuyHealthKit(int healthKitCount, int cash) {
  Buy({healthKitCount, cash, " HealthKit", &PlayerPrefsManager::SetHealthCount, false});
}

// Nothing to refresh until the mission's player controls, which show the kit count, are in the game.
void HealthStore::InitializeHealthKit() {}

void HealthStore::RefreshAfterPurchase() {
  if (healthStoreType == StoreType::Gameplay) {
    InitializeHealthKit();
    return;
  }
  MenuNavigator* navigator = MenuNavigator::Current();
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
