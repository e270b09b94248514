/*
 * Owns the ads SDK the game talks to, starting with the offline network, and passes it the real
 * seconds of each frame so that its timers run on unscaled time.
 */
#include "packages/ads/ads_sdk.h"

#include "packages/ads/offline_ad_network.h"

namespace torvu {

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NoNetwork: return "NoNetwork";
    case AdErrorCode::AdLoadFailed: return "AdLoadFailed";
    case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case AdErrorCode::Unspecified: break;
  }
  return "Unspecified";
}

AdsSdkService::AdsSdkService(Engine& engine) : engine_(engine), sdk_(std::make_unique<OfflineAdNetwork>()) {}
AdsSdkService::~AdsSdkService() = default;

OfflineAdNetwork* AdsSdkService::offlineNetwork() { return dynamic_cast<OfflineAdNetwork*>(sdk_.get()); }

// Null is ignored, so sdk_ always holds an object for sdk() and OnFrameStart to dereference. The
// former SDK is destroyed here, and references to it die with it.
void AdsSdkService::Replace(std::unique_ptr<AdsSdk> sdk) {
  if (sdk) sdk_ = std::move(sdk);
}

void AdsSdkService::OnFrameStart() { sdk_->Update(engine_.time().unscaledDeltaTime); }

}  // namespace torvu
