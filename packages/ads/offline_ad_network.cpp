/*
 * Simulates an ad network with timers: load and initialization requests only set a remaining time,
 * and Update counts it down and raises the events. Each format has one slot with its phase, ad
 * unit, timer and panel, so it handles one advert at a time. Full-screen formats go from Idle
 * through Loading and Ready to Showing, and back to Idle on closing. Banners and MRECs stay Ready
 * while viewVisible decides whether their panel shows. Script commands switch the outcomes.
 */
#include "packages/ads/offline_ad_network.h"

#include <cmath>
#include <ostream>

#include "engine/script/script_commands.h"

namespace torvu {

// The fail flag is copied with the request, so a later SetInitializationFails leaves requests
// already waiting as they were. Each call queues its own entry and gets its own event.
void OfflineAdNetwork::InitializeSdk() {
  pending_.push_back({kInitializationSeconds, initializationFails_});
}

// Runs when the delay is over, so a key set after InitializeSdk but before that moment still
// counts. The forced failure is tested first and hides a missing key.
SdkConfiguration OfflineAdNetwork::Outcome(const PendingInitialization& pending) const {
  if (pending.fails) return {false, "the offline ad network was told to fail"};
  if (sdkKey_.empty()) return {false, "no SDK key was set"};
  return {true, {}};
}

void OfflineAdNetwork::Update(double realSeconds) {
  std::vector<PendingInitialization> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remainingSeconds -= realSeconds;
    // The tolerance absorbs rounding: 0.5 less five steps of 0.1 leaves a residue of about 3e-17,
    // not 0, and would cost one more frame.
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
    // A later failed initialization does not take back an earlier success.
    if (outcome.isSuccessfullyInitialized) initialized_ = true;
    OnSdkInitializedEvent.Raise(outcome);
  }
  UpdateFormats(realSeconds);
}

namespace {
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "App-open";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::MRec: return "MREC";
  }
  return "Advert";
}

constexpr std::array<AdFormat, kAdFormatCount> kFormats = {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial,
                                                          AdFormat::Rewarded, AdFormat::MRec};

bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }
}  // namespace

double OfflineAdNetwork::RevenueOf(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return 0.002;
    case AdFormat::Banner: return 0.0004;
    case AdFormat::Interstitial: return 0.004;
    case AdFormat::Rewarded: return 0.01;
    case AdFormat::MRec: return 0.001;
  }
  return 0;
}

AdInfo OfflineAdNetwork::InfoFor(AdFormat format) const {
  const FormatState& state = State(format);
  return AdInfo{state.adUnitId, kNetworkName, "", RevenueOf(format)};
}

bool OfflineAdNetwork::IsAdReady(AdFormat format, const std::string& adUnitId) const {
  const FormatState& state = State(format);
  return !IsView(format) && state.phase == Phase::Ready && state.adUnitId == adUnitId;
}

// Load and countdown share remainingSeconds, so a request for a format on the screen is dropped
// rather than overwrite the running countdown. A request during a load starts the full wait again,
// for the new ad unit.
void OfflineAdNetwork::StartLoad(AdFormat format, const std::string& adUnitId) {
  FormatState& state = State(format);
  if (state.phase == Phase::Showing) return;
  state.phase = Phase::Loading;
  state.adUnitId = adUnitId;
  state.remainingSeconds = kLoadSeconds;
  RefreshDebugger();
}

void OfflineAdNetwork::LoadAd(AdFormat format, const std::string& adUnitId) {
  if (IsView(format)) return;
  StartLoad(format, adUnitId);
}

void OfflineAdNetwork::FinishLoad(AdFormat format) {
  FormatState& state = State(format);
  // Both conditions are read when the load ends, not when it is asked for. With InitializeSdk and
  // LoadAd called in the same frame, initialization is done after 0.5 s and the load, ending after
  // 1 s, can succeed.
  if (!initialized_ || !fill_) {
    state.phase = Phase::Failed;
    RefreshDebugger();
    const AdError error{initialized_ ? AdErrorCode::NoFill : AdErrorCode::AdLoadFailed,
                        initialized_ ? "the offline ad network has no advert to give" : "the SDK is not initialized"};
    Events(format).OnAdLoadFailedEvent.Raise(state.adUnitId, error);
    return;
  }
  state.phase = Phase::Ready;
  RefreshDebugger();
  Events(format).OnAdLoadedEvent.Raise(state.adUnitId, InfoFor(format));
  // The phase is read again because a handler of the loaded event may have started another load. A
  // view asked to show while it was loading appears here.
  if (IsView(format) && state.phase == Phase::Ready && state.viewVisible) ShowViewPanel(format);
}

void OfflineAdNetwork::ShowAd(AdFormat format, const std::string& adUnitId) {
  if (IsView(format)) return;
  FormatState& state = State(format);
  AdFormatEvents& events = Events(format);
  const AdInfo info = InfoFor(format);
  if (state.phase != Phase::Ready || state.adUnitId != adUnitId || displayFails_) {
    const bool notReady = state.phase != Phase::Ready || state.adUnitId != adUnitId;
    // A failed display of a ready advert uses it up: the phase returns to Idle and a new load is
    // needed. An advert that was not ready keeps its phase, so a load in progress goes on.
    if (!notReady) state.phase = Phase::Idle;
    RefreshDebugger();
    events.OnAdDisplayFailedEvent.Raise(
        adUnitId, AdError{notReady ? AdErrorCode::FullscreenAdNotReady : AdErrorCode::Unspecified, "not displayed"},
        info);
    return;
  }
  state.phase = Phase::Showing;
  state.granted = false;
  state.remainingSeconds = kCountdownSeconds;
  state.panel = OfflineAdPanel::FullScreen(std::string("OfflineAdvert"), std::string(FormatName(format)) + " advert",
                                           [this] { CloseShownAdvert(); });
  // A step of zero seconds writes the first line, with 5 s left, before any frame has passed.
  RunCountdown(format, 0);
  RefreshDebugger();
  events.OnAdDisplayedEvent.Raise(adUnitId, info);
  events.OnAdRevenuePaidEvent.Raise(adUnitId, info);
}

void OfflineAdNetwork::RunCountdown(AdFormat format, double realSeconds) {
  FormatState& state = State(format);
  // Zero marks a finished countdown; without this return the reward would be granted again on each
  // later frame.
  if (state.remainingSeconds <= 0) return;
  state.remainingSeconds -= realSeconds;
  if (state.remainingSeconds > 1e-9) {
    // Rounds up, so 4.2 s left reads 5 and the line never shows 0. The subtraction keeps 4 plus a
    // rounding residue from reading 5.
    const int seconds = static_cast<int>(std::ceil(state.remainingSeconds - 1e-9));
    state.panel.SetLine((format == AdFormat::Rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s");
    return;
  }
  state.remainingSeconds = 0;
  if (format != AdFormat::Rewarded) {
    state.panel.SetLine("Advert over");
    return;
  }
  state.panel.SetLine(grantsRewards_ ? "Reward granted" : "No reward this time");
  if (!grantsRewards_) return;
  state.granted = true;
  Events(format).OnAdReceivedRewardEvent.Raise(state.adUnitId, InfoFor(format));
}

void OfflineAdNetwork::CloseShownAdvert() {
  for (AdFormat format : kFormats) {
    FormatState& state = State(format);
    if (state.phase != Phase::Showing) continue;
    state.panel.Remove();
    // The slot is freed before the event, because StartLoad refuses a format that is Showing and a
    // hidden handler may ask for the next advert.
    state.phase = Phase::Idle;
    state.remainingSeconds = 0;
    RefreshDebugger();
    Events(format).OnAdHiddenEvent.Raise(state.adUnitId, InfoFor(format));
    return;
  }
}

void OfflineAdNetwork::CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
  if (!IsView(format)) return;
  FormatState& state = State(format);
  // The old panel carries the old place, so it is removed and ShowViewPanel builds another.
  // viewVisible is kept: a view that was on the screen comes back when the new load succeeds.
  state.panel.Remove();
  state.position = position;
  StartLoad(format, adUnitId);
}

// Hiding only deactivates the panel, so it is built once and reused on the next show. Each call
// counts as an impression and pays revenue.
void OfflineAdNetwork::ShowViewPanel(AdFormat format) {
  FormatState& state = State(format);
  if (!state.panel.exists())
    state.panel = OfflineAdPanel::Box(std::string("Offline") + FormatName(format), std::string(FormatName(format)) + " advert",
                                      state.position, format == AdFormat::MRec);
  state.panel.SetVisible(true);
  Events(format).OnAdRevenuePaidEvent.Raise(state.adUnitId, InfoFor(format));
}

// Before the load has ended this only records the wish, and FinishLoad brings up the panel. A view
// already visible is left alone, so repeated calls pay no further revenue.
void OfflineAdNetwork::ShowAdView(AdFormat format, const std::string& adUnitId) {
  FormatState& state = State(format);
  if (!IsView(format) || state.adUnitId != adUnitId || state.viewVisible) return;
  state.viewVisible = true;
  if (state.phase == Phase::Ready) ShowViewPanel(format);
}

void OfflineAdNetwork::HideAdView(AdFormat format, const std::string& adUnitId) {
  FormatState& state = State(format);
  if (!IsView(format) || state.adUnitId != adUnitId) return;
  state.viewVisible = false;
  state.panel.SetVisible(false);
}

void OfflineAdNetwork::UpdateFormats(double realSeconds) {
  for (AdFormat format : kFormats) {
    FormatState& state = State(format);
    if (state.phase == Phase::Showing) {
      RunCountdown(format, realSeconds);
      continue;
    }
    if (state.phase != Phase::Loading) continue;
    state.remainingSeconds -= realSeconds;
    if (state.remainingSeconds <= 1e-9) FinishLoad(format);
  }
}

std::string OfflineAdNetwork::FormatStates() const {
  std::string lines;
  for (AdFormat format : kFormats) {
    const FormatState& state = State(format);
    const char* phase = "not loaded";
    switch (state.phase) {
      case Phase::Idle: phase = "not loaded"; break;
      case Phase::Loading: phase = "loading"; break;
      case Phase::Ready: phase = state.viewVisible ? "showing" : "ready"; break;
      case Phase::Showing: phase = "showing"; break;
      case Phase::Failed: phase = "failed to load"; break;
    }
    if (!lines.empty()) lines += "\n";
    lines += std::string(FormatName(format)) + ": " + phase;
  }
  return lines;
}

void OfflineAdNetwork::ShowMediationDebugger() {
  debugger_.Remove();
  debugger_ = OfflineAdPanel::FullScreen("MediationTestSuite", "Mediation Test Suite", [this] { debugger_.Remove(); });
  // Each full-screen format's advert, shown as the game would show it.
  int slot = 0;
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded}) {
    debugger_.AddButton(std::string("Show") + FormatName(format), std::string("Show ") + FormatName(format), slot++,
                        [this, format] { ShowAd(format, State(format).adUnitId); });
  }
  RefreshDebugger();
}

void OfflineAdNetwork::RefreshDebugger() {
  if (debugger_.exists()) debugger_.SetLine(FormatStates());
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

// The switches act at different moments: init applies to requests made afterwards, while display
// is read when an advert is shown, fill when a load ends and reward when a countdown ends. Loads
// and countdowns already running are therefore affected.
bool RunAdsCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  OfflineAdNetwork* network = context.engine.Use<AdsSdkService>().offlineNetwork();
  if (!network) {
    *error = "the ads SDK in use is not the offline ad network";
    return false;
  }
  const std::string& setting = line.words[1];
  const std::string& value = line.words[2];
  if (setting == "init") return SetInitializationOutcome(*network, value, error);
  if (setting == "fill" || setting == "reward") {
    if (value != "on" && value != "off") {
      *error = "ads " + setting + " takes on or off, not '" + value + "'";
      return false;
    }
    if (setting == "fill") network->SetFill(value == "on");
    else network->SetGrantsRewards(value == "on");
    return true;
  }
  if (setting == "display") {
    if (value != "ok" && value != "fail") {
      *error = "ads display takes ok or fail, not '" + value + "'";
      return false;
    }
    network->SetDisplayFails(value == "fail");
    return true;
  }
  *error = "unknown ads setting '" + setting + "' (ads init|display ok|fail, ads fill|reward on|off)";
  return false;
}

}  // namespace

TORVU_SCRIPT_COMMAND("ads", "ads init|display ok|fail, ads fill|reward on|off", 2, RunAdsCommand);

}  // namespace torvu
