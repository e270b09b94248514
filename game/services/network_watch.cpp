/*
 * Passes the network question on to the ads service and shows the popup by switching its whole
 * object, not just the component.
 */
#include "game/services/network_watch.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"

namespace torvu {

void AskNetwork(const Component* owner, const std::function<void(bool)>& onAnswer) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    LogError(owner, "has no ads service to ask about the network");
    return;
  }
  ads->IsInternetAvailable(onAnswer);
}

void ShowNoInternetPopup(const Component* owner, NoInternetPopup* popup, bool shown) {
  // Hiding a missing popup needs no log, since nothing is on screen.
  if (popup) popup->gameObject()->SetActive(shown);
  else if (shown) LogError(owner, "has no no-internet popup to show");
}

}  // namespace torvu
