#pragma once
// The ad network the game ships: no traffic, adverts from the game itself.
// Initialization succeeds a short, fixed real time after it is asked for, or
// fails when the network is told to fail (the "ads init fail" script command).
//
// Adverts load a short real time after they are asked for, or fail to when
// the network has none to give ("ads fill off"). A full-screen advert shows
// as a panel with a countdown and a close button; a rewarded one grants its
// reward when the countdown ends ("ads reward off": it never does). A shown
// advert can be told to fail to display ("ads display fail"). Each impression
// pays a small fixed revenue.
#include <array>
#include <string>
#include <vector>

#include "packages/ads/ads_sdk.h"
#include "packages/ads/offline_ad_panel.h"

namespace torvu {

class OfflineAdNetwork final : public AdsSdk {
 public:
  static constexpr double kInitializationSeconds = 0.5;
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kCountdownSeconds = 5.0;
  static constexpr const char* kNetworkName = "Torvu Offline";

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void Update(double realSeconds) override;

  // Whether initializations asked for from now on fail.
  void SetInitializationFails(bool fails) { initializationFails_ = fails; }
  bool InitializationFails() const { return initializationFails_; }
  bool HasSdkKey() const { return !sdkKey_.empty(); }

  bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
  void LoadAd(AdFormat format, const std::string& adUnitId) override;
  void ShowAd(AdFormat format, const std::string& adUnitId) override;
  void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
  void ShowAdView(AdFormat format, const std::string& adUnitId) override;
  void HideAdView(AdFormat format, const std::string& adUnitId) override;
  void ShowMediationDebugger() override;

  void SetFill(bool fill) { fill_ = fill; }
  void SetGrantsRewards(bool grants) { grantsRewards_ = grants; }
  void SetDisplayFails(bool fails) { displayFails_ = fails; }
  // The close button of the advert on the screen, as the player would press it.
  void CloseShownAdvert();
  // "Rewarded: ready", one line per format, as the test suite lists them.
  std::string FormatStates() const;
  static double RevenueOf(AdFormat format);

 private:
  enum class Phase { Idle, Loading, Ready, Showing, Failed };
  struct FormatState {
    Phase phase = Phase::Idle;
    double remainingSeconds = 0;  // of the load, or of the countdown
    std::string adUnitId;
    bool granted = false;       // a rewarded advert granted its reward
    bool viewVisible = false;   // banner and medium rectangle
    AdViewPosition position = AdViewPosition::TopCenter;
    OfflineAdPanel panel;
  };
  FormatState& State(AdFormat format) { return formats_[static_cast<std::size_t>(format)]; }
  const FormatState& State(AdFormat format) const { return formats_[static_cast<std::size_t>(format)]; }
  AdInfo InfoFor(AdFormat format) const;
  void StartLoad(AdFormat format, const std::string& adUnitId);
  void FinishLoad(AdFormat format);
  void RunCountdown(AdFormat format, double realSeconds);
  void UpdateFormats(double realSeconds);
  void ShowViewPanel(AdFormat format);
  void RefreshDebugger();

  struct PendingInitialization {
    double remainingSeconds;
    bool fails;
  };
  SdkConfiguration Outcome(const PendingInitialization& pending) const;

  std::string sdkKey_;
  bool initialized_ = false;
  bool initializationFails_ = false;
  std::vector<PendingInitialization> pending_;
  std::array<FormatState, kAdFormatCount> formats_;
  bool fill_ = true;
  bool grantsRewards_ = true;
  bool displayFails_ = false;
  OfflineAdPanel debugger_;
};

}  // namespace torvu
