/*
 * Runs the adverts from a single object kept across scenes. Start attaches to the SDK and sets its
 * key, and a separate call to InitializeAds starts it; once the SDK reports success, handlers are
 * attached for the five formats and a first ad or view is requested for each. After that the SDK's
 * own events keep full-screen ads stocked, pass rewards to the game and send revenue to analytics.
 * Beside this, a coroutine polls the network and announces changes. OnDestroy removes the
 * handlers, provided the SDK they were added to is still there.
 */
#include "game/services/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_log.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/services/analytics_manager.h"
#include "game/services/service_settings.h"
#include "packages/ads/ads_sdk.h"

namespace torvu {

TORVU_COMPONENT(AdsManager) {
  using A = AdsManager;
  type.Op("InitializeAds", &A::InitializeAds)
      .Op("LoadAppOpenAd", &A::LoadAppOpenAd)
      .Op("ShowAppOpenAdIfReady", &A::ShowAppOpenAdIfReady)
      .Op("LoadBannerAd", &A::LoadBannerAd)
      .Op("ShowBannerAd", &A::ShowBannerAd)
      .Op("HideBannerAd", &A::HideBannerAd)
      .Op("LoadInterstitial", &A::LoadInterstitial)
      .Op("ShowInterstitialAdIfReady", &A::ShowInterstitialAdIfReady)
      .Op("LoadRewardedAd", &A::LoadRewardedAd)
      .Op("ShowRewardedAdIfReady", &A::ShowRewardedAdIfReady)
      .Op("ShowMRecAd", &A::ShowMRecAd)
      .Op("HideMRecAd", &A::HideMRecAd)
      .Op("ShowDebugger", &A::ShowDebugger);
}

void AdsManager::Awake() {
  // The first manager takes the claim and a later one destroys its own object. Start and OnDestroy
  // test IsKept so that the losing copy neither attaches to the SDK nor gives up the winner's
  // claim.
  if (!ClaimFirst(this)) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  if (!IsKept(this)) return;
  InitializeAdSdk();
  // Connectivity is watched whether or not the SDK ever starts.
  StartCoroutine(WatchConnectivity());
}

void AdsManager::OnDestroy() {
  if (!IsKept(this)) return;
  // Objects go before the engine's subsystems, so the SDK is still there.
  AdsSdkService* service = Engine::Get().Find<AdsSdkService>();
  // The pointer comparison comes before any use of attachedSdk_: if the service is gone or holds
  // another SDK, the stored pointer and the event references may be dead and must not be touched.
  if (service && &service->sdk() == attachedSdk_) {
    attachedSdk_->OnSdkInitializedEvent.Remove(initializedHandler_);
    DetachFormats();
  }
  // When detaching was skipped above, this drops the removers without running them.
  formatDetachers_.clear();
  attachedSdk_ = nullptr;
  Release(this);
}

void AdsManager::VisitFields(FieldVisitor& visitor) {
  visitor.Field("sdkKey", sdkKey);
  visitor.Field("checkInterval", checkInterval);
  visitor.Field("appOpenAdUnitId", appOpenAdUnitId);
  visitor.Field("bannerAdUnitId", bannerAdUnitId);
  visitor.Field("interstitialAdUnitId", interstitialAdUnitId);
  visitor.Field("rewardedAdUnitId", rewardedAdUnitId);
  visitor.Field("mrecAdUnitId", mrecAdUnitId);
  visitor.Field("mrecPosition", mrecPosition);
}

std::string AdsManager::ResolvedSdkKey() const { return ServiceSettings::Get(ServiceSettings::kAdsSdkKey, sdkKey); }

// Only attaches the handler and sets the key; it does not start the SDK. InitializeAds should
// therefore come after Start, or the SDK would be started without either.
void AdsManager::InitializeAdSdk() {
  AdsSdk& sdk = Engine::Get().Use<AdsSdkService>().sdk();
  attachedSdk_ = &sdk;
  initializedHandler_ = sdk.OnSdkInitializedEvent.Add(this, &AdsManager::OnSdkInitialized);
  sdk.SetSdkKey(ResolvedSdkKey());
}

void AdsManager::InitializeAds() { Sdk().InitializeSdk(); }

// Before Start has attached, and after OnDestroy has cleared the pointer, calls go to the engine's
// current SDK service instead.
AdsSdk& AdsManager::Sdk() { return attachedSdk_ ? *attachedSdk_ : Engine::Get().Use<AdsSdkService>().sdk(); }

void AdsManager::OnSdkInitialized(const SdkConfiguration& configuration) {
  // After a failed start no format gets handlers or a first load, and nothing here tries again.
  if (!configuration.isSuccessfullyInitialized) {
    LogError(this, "ads SDK is not initialized: " + configuration.failureReason);
    return;
  }
  Log::Debug("ads SDK initialized");
  InitializeAppOpenAds();
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeMRecAds();
}

bool AdsManager::CheckInternetAvailability() { return CountsAsReachable(Network::Reachability()); }

// Every kind of connection counts as online; only NotReachable does not.
bool AdsManager::CountsAsReachable(NetworkReachability reachability) {
  return reachability != NetworkReachability::NotReachable;
}

// The answer is given before this returns, in spite of the callback form, and an empty callback is
// allowed.
void AdsManager::IsInternetAvailable(const std::function<void(bool)>& onResult) {
  const bool available = CheckInternetAvailability();
  if (onResult) onResult(available);
}

// The wait comes first, so the first check is made checkInterval seconds after Start, not at once.
Routine AdsManager::WatchConnectivity() {
  for (;;) {
    co_await WaitForSeconds(checkInterval);
    ReportConnectivity();
  }
}

void AdsManager::ReportConnectivity() {
  const bool available = CheckInternetAvailability();
  // Only changes are announced: from a known status of true, the readings true, false, false, true
  // raise false once and then true once.
  if (available == lastKnownStatus) return;
  // Stored before the event is raised, so a listener that reads lastKnownStatus sees the new
  // value.
  lastKnownStatus = available;
  if (!OnInternetStatusChanged.empty()) OnInternetStatusChanged.Raise(available);
  Log::Debug("Mode Changed");
}

// ---- Advert formats ----

namespace {
// Adds a handler and returns the function that removes it, which lets events of different
// signatures share one list of removers. The event is held by reference, so it must still exist
// when the remover runs; OnDestroy checks for that.
template <class E, class H>
std::function<void()> AttachTo(E& event, AdsManager* owner, H handler) {
  const HandlerId id = event.Add(owner, handler);
  return [&event, id] { event.Remove(id); };
}
}  // namespace

// Takes only handlers that receive a unit and its info. Failure events carry an error as well, so
// the set-up methods push AttachTo results for those themselves.
void AdsManager::Attach(AdFormatEvents::InfoEvent& event, void (AdsManager::*handler)(Unit, Info)) {
  formatDetachers_.push_back(AttachTo(event, this, handler));
}

void AdsManager::DetachFormats() {
  for (const auto& detach : formatDetachers_) detach();
  formatDetachers_.clear();
}

// The attempt is held between 0 and 6, so 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64.
double AdsManager::RetryDelay(std::int32_t attempt) {
  return std::pow(2.0, std::min<std::int32_t>(6, std::max<std::int32_t>(0, attempt)));
}

// Real time: the result screen offers the doubled reward with the game frozen.
Routine AdsManager::ReloadAfter(double seconds, void (AdsManager::*load)()) {
  // An ad may become ready during the wait; the load methods passed in check for that and then
  // request nothing.
  co_await WaitForSecondsRealtime(seconds);
  (this->*load)();
}

// The flag guards only the handlers: if the SDK reports success again they are not added twice,
// which would run each one twice per event, but the load is still asked for. The other formats
// follow the same pattern.
void AdsManager::InitializeAppOpenAds() {
  if (!isAppOpenAdsInitialized) {
    AdFormatEvents& e = Sdk().Events(AdFormat::AppOpen);
    Attach(e.OnAdLoadedEvent, &AdsManager::OnAppOpenAdLoadedEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdLoadFailedEvent, this, &AdsManager::OnAppOpenAdLoadFailedEvent));
    Attach(e.OnAdDisplayedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdClickedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdHiddenEvent, &AdsManager::OnAppOpenAdHiddenEvent);
    isAppOpenAdsInitialized = true;
  }
  LoadAppOpenAd();
}

void AdsManager::InitializeBannerAds() {
  if (!isBannerAdsInitialized) {
    AdFormatEvents& e = Sdk().Events(AdFormat::Banner);
    Attach(e.OnAdLoadedEvent, &AdsManager::OnBannerAdLoadedEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdLoadFailedEvent, this, &AdsManager::OnBannerAdLoadFailedEvent));
    Attach(e.OnAdClickedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdRevenuePaidEvent, &AdsManager::OnBannerAdRevenuePaidEvent);
    Attach(e.OnAdExpandedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdCollapsedEvent, &AdsManager::IgnoreAdEvent);
    isBannerAdsInitialized = true;
  }
  LoadBannerAd();
}

void AdsManager::InitializeInterstitialAds() {
  if (!isInterstitialAdsInitialized) {
    AdFormatEvents& e = Sdk().Events(AdFormat::Interstitial);
    Attach(e.OnAdLoadedEvent, &AdsManager::OnInterstitialLoadedEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdLoadFailedEvent, this, &AdsManager::OnInterstitialLoadFailedEvent));
    Attach(e.OnAdDisplayedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdClickedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdHiddenEvent, &AdsManager::OnInterstitialHiddenEvent);
    // Has its own handler because an ad that never appeared still has to be replaced for the next
    // show.
    formatDetachers_.push_back(
        AttachTo(e.OnAdDisplayFailedEvent, this, &AdsManager::OnInterstitialAdFailedToDisplayEvent));
    Attach(e.OnAdRevenuePaidEvent, &AdsManager::OnInterstitialRevenuePaidEvent);
    isInterstitialAdsInitialized = true;
  }
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  if (!isRewardedAdsInitialized) {
    AdFormatEvents& e = Sdk().Events(AdFormat::Rewarded);
    Attach(e.OnAdLoadedEvent, &AdsManager::OnRewardedAdLoadedEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdLoadFailedEvent, this, &AdsManager::OnRewardedAdLoadFailedEvent));
    Attach(e.OnAdDisplayedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdClickedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdRevenuePaidEvent, &AdsManager::OnRewardedAdRevenuePaidEvent);
    Attach(e.OnAdHiddenEvent, &AdsManager::OnRewardedAdHiddenEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdDisplayFailedEvent, this, &AdsManager::OnRewardedAdFailedToDisplayEvent));
    Attach(e.OnAdReceivedRewardEvent, &AdsManager::OnRewardedAdReceivedRewardEvent);
    isRewardedAdsInitialized = true;
  }
  LoadRewardedAd();
}

void AdsManager::InitializeMRecAds() {
  if (!isMRecAdsInitialized) {
    AdFormatEvents& e = Sdk().Events(AdFormat::MRec);
    Attach(e.OnAdLoadedEvent, &AdsManager::OnMRecAdLoadedEvent);
    formatDetachers_.push_back(AttachTo(e.OnAdLoadFailedEvent, this, &AdsManager::OnMRecAdLoadFailedEvent));
    Attach(e.OnAdClickedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdRevenuePaidEvent, &AdsManager::OnMRecAdRevenuePaidEvent);
    Attach(e.OnAdExpandedEvent, &AdsManager::IgnoreAdEvent);
    Attach(e.OnAdCollapsedEvent, &AdsManager::IgnoreAdEvent);
    isMRecAdsInitialized = true;
  }
  // There is no separate load method for this format, so the view is created here, and a repeated
  // start does not create it again once it has loaded.
  if (isMRecAdLoaded) Log::Debug("MREC Ad is already Loaded");
  else Sdk().CreateAdView(AdFormat::MRec, mrecAdUnitId, mrecPosition);
}

void AdsManager::LoadAppOpenAd() {
  if (Sdk().IsAdReady(AdFormat::AppOpen, appOpenAdUnitId)) Log::Debug("AppOpen Ad is already Loaded");
  else Sdk().LoadAd(AdFormat::AppOpen, appOpenAdUnitId);
}

// When no ad is ready this does nothing and the caller is not told.
void AdsManager::ShowAppOpenAdIfReady() {
  if (Sdk().IsAdReady(AdFormat::AppOpen, appOpenAdUnitId)) Sdk().ShowAd(AdFormat::AppOpen, appOpenAdUnitId);
}

// Views are tracked by a flag from the load events rather than by IsAdReady. Until the loaded
// event arrives, another call asks for the view again.
void AdsManager::LoadBannerAd() {
  if (isBannerAdLoaded) Log::Debug("Banner Ad is already Loaded");
  else Sdk().CreateAdView(AdFormat::Banner, bannerAdUnitId, AdViewPosition::TopCenter);
}

void AdsManager::ShowBannerAd() {
  Log::Debug("Showing Banner...");
  Sdk().ShowAdView(AdFormat::Banner, bannerAdUnitId);
}

void AdsManager::HideBannerAd() {
  Log::Debug("Hide Banner...");
  Sdk().HideAdView(AdFormat::Banner, bannerAdUnitId);
}

void AdsManager::LoadInterstitial() {
  // The hidden, display-failure and retry paths all end here, and this test keeps them from
  // requesting a second ad while one is waiting.
  if (Sdk().IsAdReady(AdFormat::Interstitial, interstitialAdUnitId)) {
    Log::Debug("Interstitial Ad is already Loaded");
    return;
  }
  Log::Debug("Loading Interstitial...");
  Sdk().LoadAd(AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::ShowInterstitialAdIfReady() {
  if (!Sdk().IsAdReady(AdFormat::Interstitial, interstitialAdUnitId)) return;
  Log::Debug("Showing Interstitial...");
  Sdk().ShowAd(AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
  if (Sdk().IsAdReady(AdFormat::Rewarded, rewardedAdUnitId)) {
    Log::Debug("Rewarded Ad is already Loaded");
    return;
  }
  Log::Debug("Loading Rewarded...");
  Sdk().LoadAd(AdFormat::Rewarded, rewardedAdUnitId);
}

// The game is told when there is no ad, so that it can answer a player who asked for one. No load
// is started here; that is left to the set-up, hidden and failure paths.
void AdsManager::ShowRewardedAdIfReady() {
  if (Sdk().IsAdReady(AdFormat::Rewarded, rewardedAdUnitId)) {
    Log::Debug("Showing Rewarded...");
    Sdk().ShowAd(AdFormat::Rewarded, rewardedAdUnitId);
    return;
  }
  Log::Debug("No Rewarded Video Available...");
  OnNoVideoAvailableEvent.Raise();
}

void AdsManager::ShowMRecAd() {
  Log::Debug("Showing MREC...");
  Sdk().ShowAdView(AdFormat::MRec, mrecAdUnitId);
}

void AdsManager::HideMRecAd() {
  Log::Debug("Hide MREC...");
  Sdk().HideAdView(AdFormat::MRec, mrecAdUnitId);
}

void AdsManager::ShowDebugger() { Sdk().ShowMediationDebugger(); }

// Shared by the banner, interstitial, rewarded and MRec revenue handlers. Without an analytics
// manager the report is dropped, not kept for later.
void AdsManager::TrackAdRevenue(Info adInfo) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (!analytics) return;
  const AnalyticsParameter parameters[] = {
      {"revenue", adInfo.revenue},
      {"currency", "USD"},
      {"ad_network", adInfo.networkName},
      {"ad_unit", adInfo.adUnitIdentifier},
      {"ad_placement", adInfo.placement},
  };
  analytics->LogCustomEvent("ad_revenue", parameters);
}

void AdsManager::OnAppOpenAdLoadedEvent(Unit, Info) { Log::Debug("OpenAds Loaded "); }
void AdsManager::OnAppOpenAdLoadFailedEvent(Unit, Error) { LoadAppOpenAd(); }
// A closed app-open ad is replaced at once, so that the next show can find one ready.
void AdsManager::OnAppOpenAdHiddenEvent(Unit, Info) { LoadAppOpenAd(); }

void AdsManager::OnBannerAdLoadedEvent(Unit, Info) {
  isBannerAdLoaded = true;
  Log::Debug("Banner ad loaded");
}

void AdsManager::OnBannerAdLoadFailedEvent(Unit, Error) {
  // Cleared before the call below, because LoadBannerAd requests nothing while the flag is set.
  isBannerAdLoaded = false;
  Log::Debug("Banner ad failed to load");
  LoadBannerAd();
}

void AdsManager::OnBannerAdRevenuePaidEvent(Unit, Info adInfo) {
  Log::Debug("Banner ad revenue paid");
  TrackAdRevenue(adInfo);
}

void AdsManager::OnInterstitialLoadedEvent(Unit, Info) {
  Log::Debug("Interstitial loaded");
  // A success ends the run of failures, so the next one starts again from the shortest wait.
  interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailedEvent(Unit, Error error) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds, the second 4,
  // and the sixth and later 64. The limit test prevents signed overflow.
  if (interstitialRetryAttempt < std::numeric_limits<std::int32_t>::max()) ++interstitialRetryAttempt;
  Log::Debug(std::string("Interstitial failed to load with error code: ") + AdErrorCodeName(error.code));
  StartCoroutine(ReloadAfter(RetryDelay(interstitialRetryAttempt), &AdsManager::LoadInterstitial));
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(Unit, Error error, Info) {
  Log::Debug(std::string("Interstitial failed to display with error code: ") + AdErrorCodeName(error.code));
  // A failure to display is not a failed load, so the retry count is left alone and there is no
  // wait.
  LoadInterstitial();
}

void AdsManager::OnInterstitialHiddenEvent(Unit, Info) {
  Log::Debug("Interstitial dismissed");
  LoadInterstitial();
}

void AdsManager::OnInterstitialRevenuePaidEvent(Unit, Info adInfo) {
  Log::Debug("Interstitial revenue paid");
  TrackAdRevenue(adInfo);
}

void AdsManager::OnRewardedAdLoadedEvent(Unit, Info) {
  Log::Debug("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(Unit, Error error) {
  // Follows the interstitial's rule with a separate counter, so trouble in one format does not
  // lengthen the other's waits.
  if (rewardedRetryAttempt < std::numeric_limits<std::int32_t>::max()) ++rewardedRetryAttempt;
  Log::Debug(std::string("Rewarded ad failed to load with error code: ") + AdErrorCodeName(error.code));
  StartCoroutine(ReloadAfter(RetryDelay(rewardedRetryAttempt), &AdsManager::LoadRewardedAd));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(Unit, Error error, Info) {
  Log::Debug(std::string("Rewarded ad failed to display with error code: ") + AdErrorCodeName(error.code));
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(Unit, Info) {
  // Remembered until the ad closes, when OnRewardedAdHiddenEvent uses it to tell a finished video
  // from one closed early.
  userHasEarnedReward = true;
  Log::Debug("Rewarded ad granted its reward: raising OnUserEarnedRewardEvent");
  OnUserEarnedRewardEvent.Raise();
}

void AdsManager::OnRewardedAdHiddenEvent(Unit, Info) {
  Log::Debug("Rewarded ad dismissed");
  // Depends on the reward event arriving before the hidden one. Listeners then get either the
  // earned event or the no-reward event for a viewing, not both.
  if (!userHasEarnedReward) {
    Log::Debug("Rewarded ad closed without its reward: raising OnVideoLoadedButNoRewardEvent");
    OnVideoLoadedButNoRewardEvent.Raise();
  }
  // Reset for the next ad; left set, it would make a later video closed early pass as rewarded.
  userHasEarnedReward = false;
  LoadRewardedAd();
}

void AdsManager::OnRewardedAdRevenuePaidEvent(Unit, Info adInfo) {
  Log::Debug("Rewarded ad revenue paid");
  TrackAdRevenue(adInfo);
}

void AdsManager::OnMRecAdLoadedEvent(Unit, Info) {
  // Read by InitializeMRecAds, which skips creating the view while this is set.
  isMRecAdLoaded = true;
  Log::Debug("MRec ad loaded");
}

void AdsManager::OnMRecAdLoadFailedEvent(Unit, Error) {
  // No new request follows here; the view is next created when InitializeMRecAds runs again.
  isMRecAdLoaded = false;
  Log::Debug("MRec ad failed to load");
}

void AdsManager::OnMRecAdRevenuePaidEvent(Unit, Info adInfo) {
  Log::Debug("MRec ad revenue paid");
  TrackAdRevenue(adInfo);
}

}  // namespace torvu
