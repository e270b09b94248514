#pragma once
// The ads mediation SDK as the game sees it. Every callback arrives on the
// main thread, from the frame loop. The advert formats (app-open, banner,
// interstitial, rewarded, medium rectangle) each raise their own events.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/scene/enum_names.h"

namespace torvu {

// What the SDK reports when it has finished initializing.
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string failureReason;  // empty on success; never holds the key
};

enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded, MRec };
inline constexpr int kAdFormatCount = 5;

// Where a banner or a medium rectangle stands on the screen.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
inline constexpr EnumName<AdViewPosition> kAdViewPositionNames[] = {
    {AdViewPosition::TopLeft, "TopLeft"},         {AdViewPosition::TopCenter, "TopCenter"},
    {AdViewPosition::TopRight, "TopRight"},       {AdViewPosition::Centered, "Centered"},
    {AdViewPosition::CenterLeft, "CenterLeft"},   {AdViewPosition::CenterRight, "CenterRight"},
    {AdViewPosition::BottomLeft, "BottomLeft"},   {AdViewPosition::BottomCenter, "BottomCenter"},
    {AdViewPosition::BottomRight, "BottomRight"},
};
constexpr std::span<const EnumName<AdViewPosition>> EnumNames(AdViewPosition) { return kAdViewPositionNames; }

enum class AdErrorCode { Unspecified, NoFill, NoNetwork, AdLoadFailed, FullscreenAdAlreadyShowing, FullscreenAdNotReady };
const char* AdErrorCodeName(AdErrorCode code);

// What the SDK tells with each advert event.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

// The events of one format; a format raises only those it has (a banner is
// never hidden by the player, a rewarded advert never expands).
struct AdFormatEvents {
  using InfoEvent = Event<const std::string&, const AdInfo&>;
  InfoEvent OnAdLoadedEvent, OnAdDisplayedEvent, OnAdClickedEvent, OnAdHiddenEvent, OnAdRevenuePaidEvent,
      OnAdExpandedEvent, OnAdCollapsedEvent, OnAdReceivedRewardEvent;
  Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
  Event<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  AdFormatEvents& Events(AdFormat format) { return events_[static_cast<std::size_t>(format)]; }

  // Raised once for every InitializeSdk call, when it has succeeded or failed.
  Event<const SdkConfiguration&> OnSdkInitializedEvent;

  // The key is kept by the SDK and never logged.
  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts initializing, with no list of ad units.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  // Called at the start of every frame with the real seconds the frame took.
  virtual void Update(double /*realSeconds*/) {}

  // App-open, interstitial and rewarded adverts, by ad unit id. Each load
  // ends in exactly one loaded or load-failed event; a format with no loaded
  // advert is not ready, also before initialization.
  virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
  virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;
  // Banners and medium rectangles: created (which loads them) at a place,
  // visible only between a show and a hide.
  virtual void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void ShowAdView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void HideAdView(AdFormat format, const std::string& adUnitId) = 0;
  // The mediation test suite: each format's state.
  virtual void ShowMediationDebugger() = 0;

 private:
  std::array<AdFormatEvents, kAdFormatCount> events_;
};

class OfflineAdNetwork;

// The running engine's ads SDK: the offline ad network unless a test put its
// own double in place (before any service attached to the SDK).
class AdsSdkService final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Game;
  explicit AdsSdkService(Engine& engine);
  ~AdsSdkService() override;

  AdsSdk& sdk() { return *sdk_; }
  // The offline ad network, or null when another SDK replaced it.
  OfflineAdNetwork* offlineNetwork();
  void Replace(std::unique_ptr<AdsSdk> sdk);

  void OnFrameStart() override;

 private:
  Engine& engine_;
  std::unique_ptr<AdsSdk> sdk_;
};

}  // namespace torvu
