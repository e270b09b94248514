/*
 * Supplies the grenade side of a sale: the count and price go to the shared Buy() together with
 * the function that adds grenades, and the purchase sound is asked for. After a sale the base
 * calls back into RefreshAfterPurchase(), which picks the screens to update by store type.
 */
#include "game/store/grenade_store.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

void GrenadeStore::BuyGrenade(int grenadeCount, int cash) {
  Buy({grenadeCount, cash, " Grenade", &PlayerPrefsManager::SetGrenadeCount, true});
}

// The mission's HUD shows no grenade count.
void GrenadeStore::InitializeGrenades() {}

void GrenadeStore::RefreshAfterPurchase() {
  // Mission panels stop here, so the menu's navigator is left alone during play.
  if (grenadeStoreType == StoreType::Gameplay) {
    InitializeGrenades();
    return;
  }
  MenuNavigator* navigator = MenuNavigator::Current();
  if (!navigator) return;
  // A sale changes both the item count and the cash, hence the gear screen and the top bar.
  if (GearSelection* gears = navigator->Gears()) gears->InitGrenadeAndHealthKit();
  if (TopBarScript* bar = navigator->TopBar()) bar->Initialization();
}

void GrenadeStore::VisitFields(FieldVisitor& v) {
  v.Field("grenadeStoreType", grenadeStoreType);
  VisitStoreFields(v);
}

TORVU_COMPONENT(GrenadeStore) {
  type.Op("Initialization", &GrenadeStore::Initialization)
      .Op("OnClick_Back", &GrenadeStore::OnClick_Back)
      .Op("OnClick_BuyOneGrenade", &GrenadeStore::OnClick_BuyOneGrenade)
      .Op("OnClick_BuyTwoGrenade", &GrenadeStore::OnClick_BuyTwoGrenade)
      .Op("OnClick_BuyThreeGrenade", &GrenadeStore::OnClick_BuyThreeGrenade)
      .Op("InitializeGrenades", &GrenadeStore::InitializeGrenades);
}

}  // namespace torvu
