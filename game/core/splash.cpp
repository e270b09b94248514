/*
 * Runs the start-up sequence. Awake settles the stored preferences, then Start shows a message and
 * schedules the network check. The check's answer and the popup's retry both end in
 * OnInternetResult, which either raises the popup or starts ads and the menu load. errorOnInternet
 * records a failed answer and is cleared by a good one.
 */
#include "game/core/splash.h"

#include "engine/core/component_log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/no_internet_popup.h"

namespace torvu {

namespace {
constexpr float kNetworkCheckDelay = 0.5f;
constexpr int kEnglishLanguage = 4;
constexpr float kDefaultSensitivity = 1.5f;
constexpr int kDefaultViewDistance = 250;
constexpr int kStartingEnergy = 10;
constexpr int kStartingGrenades = 3;
constexpr int kStartingHealthKits = 3;
}  // namespace

void Splash::Awake() {
  Time::SetTimeScale(1);
  // Must come before the first-run test: the erase removes the flag, so the defaults are written
  // again in this same Awake.
  if (deleteAllWhenStart) PlayerPrefsManager::DeleteAllData();
  Application::SetSleepTimeoutNever(true);
  if (PlayerPrefsManager::IsFirstRun()) WriteFirstRunDefaults();
  // Comes after the defaults, whose erase would remove it.
  PlayerPrefsManager::SetNext(0);
}

void Splash::WriteFirstRunDefaults() {
  using P = PlayerPrefsManager;
  // The counter setters below add to what is stored, so the erase is what makes 3 grenades come
  // out as exactly 3.
  P::DeleteAllData();
  P::SetFirstRun(P::Yes);
  P::SetSound(P::Yes);
  P::SetBloomColor(P::Yes);
  P::SetQuality(0);
  P::SetLanguage(kEnglishLanguage);
  // Applies the level to the running process; SetQuality above only stores it.
  Application::SetQualityLevel(0, false);
  P::SetTotalEnemyKilled(0);
  P::SetPlayerName("Torvu Valkar");
  P::SetIsPlayerNameSet(P::Yes);
  P::SetLevelsOfStory_One(1);
  P::SetLevelsOfStory_Two(1);
  P::SetMode(1);
  P::SetShowLevelUpMenu(0);
  P::SetExperience(0);
  P::SetGrenadeCount(kStartingGrenades);
  P::SetHealthCount(kStartingHealthKits);
  P::SetCurrentlySelectedAxe(0);
  P::SetCurrentlySelectedClub(0);
  P::SetCurrentlySelectedMace(0);
  P::SetCurrentlySelectedSword(0);
  P::SetCurrentlySelectedHammer(0);
  P::SetCurrentlySelectedBow(0);
  P::SetCurrentlySelectedCharacter(0);
  P::SetUnlockHorse(0, P::Yes);
  P::SetCurrentlySelectedHorse(0);
  P::SetSensitivity(kDefaultSensitivity);
  P::SetFAR(kDefaultViewDistance);
  P::SetEnergyPurchased(P::Yes);
  P::SetEnergy(kStartingEnergy);
  // Adds to an erased balance, so cash equals startingScore, 100 unless the scene sets another
  // value.
  P::SetCash(startingScore);
}

void Splash::OnEnable() {
  if (NoInternetPopup* popup = noInternetPopup.get()) popup->OnRetryAction.Add(this, &Splash::RetryCallBack);
}

void Splash::OnDisable() {
  // Names the same object and method as the Add in OnEnable, so each enable is undone by one
  // disable.
  if (NoInternetPopup* popup = noInternetPopup.get()) popup->OnRetryAction.Remove(this, &Splash::RetryCallBack);
}

void Splash::Start() {
  if (Text* message = loading.loadingMessageText.get()) message->SetText("Establishing Connection");
  Invoke(&Splash::CheckForInternet, kNetworkCheckDelay);
}

void Splash::CheckForInternet() {
  // After a failed answer the popup's retry takes over, so a further check does nothing until a
  // good answer clears the flag.
  if (errorOnInternet) return;
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    LogError(this, "no ads service to ask about the network");
    return;
  }
  ads->IsInternetAvailable([this](bool isAvailable) { OnInternetResult(isAvailable); });
}

void Splash::RetryCallBack(bool isAvailable) { OnInternetResult(isAvailable); }

void Splash::OnInternetResult(bool isAvailable) {
  if (!isAvailable) {
    errorOnInternet = true;
    if (GameObject* popup = noInternetAvailablePopup.get()) popup->SetActive(true);
    return;
  }
  errorOnInternet = false;
  if (GameObject* popup = noInternetAvailablePopup.get()) popup->SetActive(false);
  // Ads are optional at this point: the menu loads even when the service is gone.
  if (AdsManager* ads = AdsManager::Instance()) ads->InitializeAds();
  StartCoroutine(LoadSceneAsync(menuLevelName));
}

// Goes to the menu without asking about the network or starting ads.
void Splash::ContinueLoading() { StartCoroutine(LoadSceneAsync(menuLevelName)); }

void Splash::VisitFields(FieldVisitor& v) {
  v.Field("deleteAllWhenStart", deleteAllWhenStart);
  v.Field("startingScore", startingScore);
  v.Field("noInternetPopup", noInternetPopup);
  v.Field("noInternetAvailablePopup", noInternetAvailablePopup);
  v.Field("errorOnInternet", errorOnInternet);
  v.Field("menuLevelName", menuLevelName);
  loading.VisitFields(v);
}

TORVU_COMPONENT(Splash) {
  type.Op("CheckForInternet", &Splash::CheckForInternet)
      .Op("RetryCallBack", &Splash::RetryCallBack)
      .Op("ContinueLoading", &Splash::ContinueLoading);
}

}  // namespace torvu
