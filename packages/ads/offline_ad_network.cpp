#include "packages/ads/offline_ad_network.h"

#include <ostream>

#include "engine/script/script_commands.h"

namespace torvu {

void OfflineAdNetwork::InitializeSdk() {
  pending_.push_back({kInitializationSeconds, initializationFails_});
}

SdkConfiguration OfflineAdNetwork::Outcome(const PendingInitialization& pending) const {
  if (pending.fails) return {false, "the offline ad network was told to fail"};
  if (sdkKey_.empty()) return {false, "no SDK key was set"};
  return {true, {}};
}

void OfflineAdNetwork::Update(double realSeconds) {
  std::vector<PendingInitialization> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remainingSeconds -= realSeconds;
    if (it->remainingSeconds <= 1e-9) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Raised after the list is settled: a handler may ask to initialize again.
  for (const PendingInitialization& pending : due) {
    const SdkConfiguration outcome = Outcome(pending);
    if (outcome.isSuccessfullyInitialized) initialized_ = true;
    OnSdkInitializedEvent.Raise(outcome);
  }
}

namespace {

bool SetInitializationOutcome(OfflineAdNetwork& network, const std::string& outcome, std::string* error) {
  if (outcome != "ok" && outcome != "fail") {
    *error = "ads init takes ok or fail, not '" + outcome + "'";
    return false;
  }
  network.SetInitializationFails(outcome == "fail");
  return true;
}

bool RunAdsCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  OfflineAdNetwork* network = context.engine.Use<AdsSdkService>().offlineNetwork();
  if (!network) {
    *error = "the ads SDK in use is not the offline ad network";
    return false;
  }
  const std::string& setting = line.words[1];
  if (setting == "init") return SetInitializationOutcome(*network, line.words[2], error);
  *error = "unknown ads setting '" + setting + "' (ads init ok|fail)";
  return false;
}

}  // namespace

TORVU_SCRIPT_COMMAND("ads", "ads init ok|fail", 2, RunAdsCommand);

}  // namespace torvu
