#pragma once
// The ads mediation SDK as the game sees it. Every callback arrives on the
// main thread, from the frame loop. The advert formats (app-open, banner,
// interstitial, rewarded, medium rectangle) join this interface as they come.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace torvu {

// What the SDK reports when it has finished initializing.
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string failureReason;  // empty on success; never holds the key
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // Raised once for every InitializeSdk call, when it has succeeded or failed.
  Event<const SdkConfiguration&> OnSdkInitializedEvent;

  // The key is kept by the SDK and never logged.
  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts initializing, with no list of ad units.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  // Called at the start of every frame with the real seconds the frame took.
  virtual void Update(double /*realSeconds*/) {}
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
