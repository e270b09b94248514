#include "game/services/ads_manager.h"

#include "engine/core/component_log.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/services/service_settings.h"
#include "packages/ads/ads_sdk.h"

namespace torvu {

TORVU_COMPONENT(AdsManager) { type.Op("InitializeAds", &AdsManager::InitializeAds); }

void AdsManager::Awake() {
  if (!ClaimFirst(this)) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  if (!IsKept(this)) return;
  InitializeAdSdk();
  StartCoroutine(WatchConnectivity());
}

void AdsManager::OnDestroy() {
  if (!IsKept(this)) return;
  // Objects go before the engine's subsystems, so the SDK is still there.
  AdsSdkService* service = Engine::Get().Find<AdsSdkService>();
  if (service && &service->sdk() == attachedSdk_) attachedSdk_->OnSdkInitializedEvent.Remove(initializedHandler_);
  attachedSdk_ = nullptr;
  Release(this);
}

void AdsManager::VisitFields(FieldVisitor& visitor) {
  visitor.Field("sdkKey", sdkKey);
  visitor.Field("checkInterval", checkInterval);
}

std::string AdsManager::ResolvedSdkKey() const { return ServiceSettings::Get(ServiceSettings::kAdsSdkKey, sdkKey); }

void AdsManager::InitializeAdSdk() {
  AdsSdk& sdk = Engine::Get().Use<AdsSdkService>().sdk();
  attachedSdk_ = &sdk;
  initializedHandler_ = sdk.OnSdkInitializedEvent.Add(this, &AdsManager::OnSdkInitialized);
  sdk.SetSdkKey(ResolvedSdkKey());
}

void AdsManager::InitializeAds() { Engine::Get().Use<AdsSdkService>().sdk().InitializeSdk(); }

void AdsManager::OnSdkInitialized(const SdkConfiguration& configuration) {
  if (!configuration.isSuccessfullyInitialized) {
    LogError(this, "ads SDK is not initialized: " + configuration.failureReason);
    return;
  }
  // App-open, banner, interstitial, rewarded and medium-rectangle adverts are
  // set up here, in that order, as each format joins the service.
  Log::Debug("ads SDK initialized");
}

bool AdsManager::CheckInternetAvailability() { return CountsAsReachable(Network::Reachability()); }

bool AdsManager::CountsAsReachable(NetworkReachability reachability) {
  return reachability != NetworkReachability::NotReachable;
}

void AdsManager::IsInternetAvailable(const std::function<void(bool)>& onResult) {
  const bool available = CheckInternetAvailability();
  if (onResult) onResult(available);
}

Routine AdsManager::WatchConnectivity() {
  for (;;) {
    co_await WaitForSeconds(checkInterval);
    ReportConnectivity();
  }
}

void AdsManager::ReportConnectivity() {
  const bool available = CheckInternetAvailability();
  if (available == lastKnownStatus) return;
  lastKnownStatus = available;
  if (!OnInternetStatusChanged.empty()) OnInternetStatusChanged.Raise(available);
  Log::Debug("Mode Changed");
}

}  // namespace torvu
