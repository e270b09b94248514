/*
 * Sells items for cash on behalf of the panels derived from it, which supply the offer, the store
 * type and the refresh that follows a sale. Buy() checks the offer and then the balance before it
 * changes anything, and both a sale and a lack of cash end in the popup, which a coroutine hides
 * again. A gameplay panel stops game time while it is open, so leaving through OnClick_Back() is
 * what sets it running again.
 */
#include "game/store/consumable_store.h"

#include "engine/core/component_log.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/menu_sounds.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void ConsumableStore::OnEnable() {
  if (Type() == StoreType::Gameplay) Time::SetTimeScale(0);
  // A popup still up when the panel was last hidden would otherwise show its old message on
  // reopening.
  if (GameObject* popup = infoPopup.get()) popup->SetActive(false);
  Initialization();
}

void ConsumableStore::Initialization() {
  if (Text* cash = totalCashText.get()) cash->SetText(std::to_string(Prefs::GetCash()));
}

void ConsumableStore::OnClick_Back() {
  if (Type() == StoreType::Gameplay) Time::SetTimeScale(1);
  PlayClickSound();
  gameObject()->SetActive(false);
}

void ConsumableStore::Buy(const Offer& offer) {
  // Checked before the balance, because a negative price would pass the cash test below.
  if (offer.count <= 0 || offer.cash < 0) {
    LogError(this, "an offer of " + std::to_string(offer.count) + " for " + std::to_string(offer.cash) +
                       " cash is not sold");
    return;
  }
  if (Prefs::GetCash() < offer.cash) {
    ShowMessage("You don't have enough cash");
    PlayNoCashSound();
    CloseInfoPopupSoon();
    return;
  }
  offer.addItems(offer.count);
  Prefs::DeductCash(offer.cash);
  // itemName brings its own leading space, so a count of 2 reads "You purchased 2 Grenade".
  ShowMessage("You purchased " + std::to_string(offer.count) + offer.itemName);
  if (offer.withSound) PlayPurchaseSound();
  Initialization();
  RefreshAfterPurchase();
  CloseInfoPopupSoon();
}

void ConsumableStore::ShowMessage(const std::string& message) {
  if (GameObject* popup = infoPopup.get()) popup->SetActive(true);
  if (Text* label = infoText.get()) label->SetText(message);
}

void ConsumableStore::CloseInfoPopupSoon() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(CloseInfoPopup());
}

// Real time: in a mission the panel pauses the game, and the message still goes.
Routine ConsumableStore::CloseInfoPopup() {
  co_await WaitForSecondsRealtime(2.0);
  if (GameObject* popup = infoPopup.get()) popup->SetActive(false);
}

void ConsumableStore::VisitStoreFields(FieldVisitor& v) {
  v.Field("totalCashText", totalCashText, FieldNeed::Required);
  v.Field("infoPopup", infoPopup, FieldNeed::Required);
  v.Field("infoText", infoText, FieldNeed::Required);
}

}  // namespace torvu
