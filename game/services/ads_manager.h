#pragma once
// The game's one service for adverts and for the connectivity status. The
// first one survives scene loads; later copies destroy themselves. On its
// first frame it attaches to the ads SDK and gives it the key, then watches
// the network every checkInterval seconds and raises OnInternetStatusChanged
// when what it finds differs from the last report.
//
// Once the SDK is initialized it keeps every advert format loaded (again
// after a show or a failure, interstitial and rewarded adverts with a
// back-off of 2, 4 ... 64 seconds), shows a format when asked, tells the
// outcome of a rewarded advert through three events and reports the revenue
// of every paid impression to analytics as "ad_revenue".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/kept_instance.h"
#include "engine/platform/network.h"
#include "packages/ads/ads_sdk.h"

namespace torvu {


class AdsManager final : public Component, public KeptInstance<AdsManager> {
 public:
  static constexpr const char* kPlaceholderSdkKey = "YOUR_SDK_KEY";

  // The scene's value is a placeholder: the real key comes from the
  // TORVU_ADS_SDK_KEY setting, and is never logged.
  std::string sdkKey = kPlaceholderSdkKey;
  float checkInterval = 5;
  Event<bool> OnInternetStatusChanged;
  bool lastKnownStatus = false;

  std::string appOpenAdUnitId = "YOUR_APP_OPEN_AD_UNIT_ID";
  std::string bannerAdUnitId = "YOUR_BANNER_AD_UNIT_ID";
  std::string interstitialAdUnitId = "YOUR_INTERSTITIAL_AD_UNIT_ID";
  std::string rewardedAdUnitId = "YOUR_REWARDED_AD_UNIT_ID";
  std::string mrecAdUnitId = "YOUR_MREC_AD_UNIT_ID";
  AdViewPosition mrecPosition = AdViewPosition::TopLeft;
  Event<> OnUserEarnedRewardEvent;
  Event<> OnNoVideoAvailableEvent;
  Event<> OnVideoLoadedButNoRewardEvent;
  bool isBannerAdLoaded = false;
  bool isMRecAdLoaded = false;
  bool isAppOpenAdsInitialized = false, isBannerAdsInitialized = false, isInterstitialAdsInitialized = false,
       isRewardedAdsInitialized = false, isMRecAdsInitialized = false;
  std::int32_t interstitialRetryAttempt = 0;
  std::int32_t rewardedRetryAttempt = 0;
  bool userHasEarnedReward = false;

  void LoadAppOpenAd();
  void ShowAppOpenAdIfReady();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void LoadInterstitial();
  void ShowInterstitialAdIfReady();
  void LoadRewardedAd();
  void ShowRewardedAdIfReady();
  void ShowMRecAd();
  void HideMRecAd();
  void ShowDebugger();

  // Seconds (real ones) before the reload after the `attempt`th failure in a
  // row: 2 to the power min(6, attempt).
  static double RetryDelay(std::int32_t attempt);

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
  using Info = const AdInfo&;
  using Unit = const std::string&;
  using Error = const AdError&;

  void InitializeAdSdk();
  void OnSdkInitialized(const SdkConfiguration& configuration);
  AdsSdk& Sdk();
  void Attach(AdFormatEvents::InfoEvent& event, void (AdsManager::*handler)(Unit, Info));
  void InitializeAppOpenAds();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeMRecAds();
  void DetachFormats();
  void TrackAdRevenue(Info adInfo);

  void OnAppOpenAdLoadedEvent(Unit, Info);
  void OnAppOpenAdLoadFailedEvent(Unit, Error);
  void OnAppOpenAdHiddenEvent(Unit, Info);
  void OnBannerAdLoadedEvent(Unit, Info);
  void OnBannerAdLoadFailedEvent(Unit, Error);
  void OnBannerAdRevenuePaidEvent(Unit, Info adInfo);
  void OnInterstitialLoadedEvent(Unit, Info);
  void OnInterstitialLoadFailedEvent(Unit, Error error);
  void OnInterstitialAdFailedToDisplayEvent(Unit, Error error, Info);
  void OnInterstitialHiddenEvent(Unit, Info);
  void OnInterstitialRevenuePaidEvent(Unit, Info adInfo);
  void OnRewardedAdLoadedEvent(Unit, Info);
  void OnRewardedAdLoadFailedEvent(Unit, Error error);
  void OnRewardedAdFailedToDisplayEvent(Unit, Error error, Info);
  void OnRewardedAdReceivedRewardEvent(Unit, Info);
  void OnRewardedAdHiddenEvent(Unit, Info);
  void OnRewardedAdRevenuePaidEvent(Unit, Info adInfo);
  void OnMRecAdLoadedEvent(Unit, Info);
  void OnMRecAdLoadFailedEvent(Unit, Error);
  void OnMRecAdRevenuePaidEvent(Unit, Info adInfo);
  void IgnoreAdEvent(Unit, Info) {}
  Routine WatchConnectivity();
  Routine ReloadAfter(double seconds, void (AdsManager::*load)());
  void ReportConnectivity();
  std::string ResolvedSdkKey() const;

  AdsSdk* attachedSdk_ = nullptr;
  HandlerId initializedHandler_ = 0;
  std::vector<std::function<void()>> formatDetachers_;
};

}  // namespace torvu
