#pragma once
// What the main menu and the gameplay HUD share in watching the network: one
// question to the ads service when they come up, then its status changes and
// the no-internet popup's retry answers, followed while they are enabled.
// The owner names its handlers HandleInternetStatusChanged and RetryCallBack.
#include <functional>

#include "game/services/ads_manager.h"
#include "game/services/no_internet_popup.h"

namespace torvu {

template <class T>
void FollowNetwork(T* owner, NoInternetPopup* popup) {
  if (AdsManager* ads = AdsManager::Instance()) ads->OnInternetStatusChanged.Add(owner, &T::HandleInternetStatusChanged);
  if (popup) popup->OnRetryAction.Add(owner, &T::RetryCallBack);
}

template <class T>
void StopFollowingNetwork(T* owner, NoInternetPopup* popup) {
  if (AdsManager* ads = AdsManager::Instance())
    ads->OnInternetStatusChanged.Remove(owner, &T::HandleInternetStatusChanged);
  if (popup) popup->OnRetryAction.Remove(owner, &T::RetryCallBack);
}

// Asks the ads service whether the network is there; without one, logs it
// naming `owner` and never answers.
void AskNetwork(const Component* owner, const std::function<void(bool)>& onAnswer);

// Shows or hides the popup; a missing popup that should show is logged.
void ShowNoInternetPopup(const Component* owner, NoInternetPopup* popup, bool shown);

}  // namespace torvu
