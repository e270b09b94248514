#include "packages/ads/ads_sdk.h"

#include "packages/ads/offline_ad_network.h"

namespace torvu {

AdsSdkService::AdsSdkService(Engine& engine) : engine_(engine), sdk_(std::make_unique<OfflineAdNetwork>()) {}
AdsSdkService::~AdsSdkService() = default;

OfflineAdNetwork* AdsSdkService::offlineNetwork() { return dynamic_cast<OfflineAdNetwork*>(sdk_.get()); }

void AdsSdkService::Replace(std::unique_ptr<AdsSdk> sdk) {
  if (sdk) sdk_ = std::move(sdk);
}

void AdsSdkService::OnFrameStart() { sdk_->Update(engine_.time().unscaledDeltaTime); }

}  // namespace torvu
