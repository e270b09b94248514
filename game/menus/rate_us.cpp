/*
 * Drives the two-page rating popup, which starts on the like page at every enable. RateUsButton
 * records the rating preference, opens the game's store page and hides the popup.
 */
#include "game/menus/rate_us.h"

#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/services/store_links.h"

namespace torvu {

void RateUs::OnEnable() {
  if (GameObject* like = likeScreen.get()) like->SetActive(true);
  if (GameObject* rate = rateScreen.get()) rate->SetActive(false);
}

void RateUs::RateUsButton() {
  SetRatePref();
  StoreLinks::Open(StoreLinks::AppDetails(Application::Identifier()));
  gameObject()->SetActive(false);
}

// Also registered as an operation of its own, so the preference can be set without opening the
// store or closing the popup.
void RateUs::SetRatePref() { PlayerPrefsManager::SetRateGame(PlayerPrefsManager::Yes); }

void RateUs::VisitFields(FieldVisitor& v) {
  v.Field("likeScreen", likeScreen, FieldNeed::Required);
  v.Field("rateScreen", rateScreen, FieldNeed::Required);
}

TORVU_COMPONENT(RateUs) { type.Op("RateUsButton", &RateUs::RateUsButton).Op("SetRatePref", &RateUs::SetRatePref); }

}  // namespace torvu
