#pragma once
// The ad network the game ships: no traffic, adverts from the game itself.
// Initialization succeeds a short, fixed real time after it is asked for, or
// fails when the network is told to fail (the "ads init fail" script command).
#include <string>
#include <vector>

#include "packages/ads/ads_sdk.h"

namespace torvu {

class OfflineAdNetwork final : public AdsSdk {
 public:
  static constexpr double kInitializationSeconds = 0.5;

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void Update(double realSeconds) override;

  // Whether initializations asked for from now on fail.
  void SetInitializationFails(bool fails) { initializationFails_ = fails; }
  bool InitializationFails() const { return initializationFails_; }
  bool HasSdkKey() const { return !sdkKey_.empty(); }

 private:
  struct PendingInitialization {
    double remainingSeconds;
    bool fails;
  };
  SdkConfiguration Outcome(const PendingInitialization& pending) const;

  std::string sdkKey_;
  bool initialized_ = false;
  bool initializationFails_ = false;
  std::vector<PendingInitialization> pending_;
};

}  // namespace torvu
