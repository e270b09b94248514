#pragma once
// The game's one service for adverts and for the connectivity status. The
// first one survives scene loads; later copies destroy themselves. On its
// first frame it attaches to the ads SDK and gives it the key, then watches
// the network every checkInterval seconds and raises OnInternetStatusChanged
// when what it finds differs from the last report.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/kept_instance.h"
#include "engine/platform/network.h"

namespace torvu {

struct SdkConfiguration;
class AdsSdk;

class AdsManager final : public Component, public KeptInstance<AdsManager> {
 public:
  static constexpr const char* kPlaceholderSdkKey = "YOUR_SDK_KEY";

  // The scene's value is a placeholder: the real key comes from the
  // TORVU_ADS_SDK_KEY setting, and is never logged.
  std::string sdkKey = kPlaceholderSdkKey;
  float checkInterval = 5;
  Event<bool> OnInternetStatusChanged;
  bool lastKnownStatus = false;

  // Asks the SDK to initialize; called by the screens once they found the network.
  void InitializeAds();
  // Calls `onResult` at once, before returning, with CheckInternetAvailability().
  void IsInternetAvailable(const std::function<void(bool)>& onResult);
  // Reachable through a carrier data network or a local area network. No request is made.
  static bool CheckInternetAvailability();
  static bool CountsAsReachable(NetworkReachability reachability);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  void InitializeAdSdk();
  void OnSdkInitialized(const SdkConfiguration& configuration);
  Routine WatchConnectivity();
  void ReportConnectivity();
  std::string ResolvedSdkKey() const;

  AdsSdk* attachedSdk_ = nullptr;
  HandlerId initializedHandler_ = 0;
};

}  // namespace torvu
