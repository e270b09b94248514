/*
 * Wires the retry button afresh on each enable and turns every press into one reachability
 * question, whose answer goes out through OnRetryAction.
 */
#include "game/services/no_internet_popup.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "game/services/ads_manager.h"

namespace torvu {

TORVU_COMPONENT(NoInternetPopup) { type.Op("RetryCheck", &NoInternetPopup::RetryCheck); }

void NoInternetPopup::OnEnable() {
  Button* button = retryButton.get();
  if (!button) {
    LogError(this, "has no retry button");
    return;
  }
  // Replaced, not added to: however often the popup opens, a press checks once.
  button->onClick.RemoveAllListeners();
  // The listener is stored in the button, which may outlive this popup; the Ref lets a late press
  // do nothing once the popup is gone.
  Ref<NoInternetPopup> self(this);
  button->onClick.AddListener([self] {
    if (self) self->RetryCheck();
  });
}

void NoInternetPopup::RetryCheck() {
  const auto answer = [this](bool reachable) { OnRetryAction.Raise(reachable); };
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->IsInternetAvailable(answer);
    return;
  }
  // Without the ads service the direct check still raises an answer, so listeners are not left
  // waiting.
  LogError(this, "no ads service to ask about the network; checking it directly");
  answer(AdsManager::CheckInternetAvailability());
}

void NoInternetPopup::VisitFields(FieldVisitor& visitor) { visitor.Field("retryButton", retryButton, FieldNeed::Required); }

}  // namespace torvu
