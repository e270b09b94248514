/*
 * Runs the HUD of a mission: it opens and closes the panels, decides when the mission may be
 * paused, and picks the scene to load on leaving. Awake clears what the last mission left,
 * SetCurrentLevel shows the objective, and OnClick_StartGame sets isGameStarted, which CanPause
 * needs. CanPause is the common gate for the pause key, the loss of focus and the cursor lock. The
 * network methods share errorOnInternet with that gate: while it is set the mission cannot be
 * paused, and further status reports are ignored until a retry succeeds.
 */
#include "game/mission/hud_menu_manager.h"

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/run_values.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application_life.h"
#include "engine/ui/selectable.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/constants.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/key_bindings.h"
#include "game/menus/level_select.h"
#include "game/menus/menu_sounds.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/kill_counter.h"
#include "game/mission/level_manager.h"
#include "game/mission/mission_ending.h"
#include "game/mission/pause_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "game/mission/player_ui_manager.h"
#include "game/mission/time_menu_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/network_watch.h"
#include "game/services/no_internet_popup.h"
#include "packages/minimap/mini_map.h"

namespace torvu {
namespace {

// An unset panel is skipped, so a scene may leave out panels it does not use.
void SetActive(const Ref<GameObject>& panel, bool active) {
  if (GameObject* shown = panel.get()) shown->SetActive(active);
}

// Asks for activeInHierarchy, so a panel that is switched on under a hidden parent counts as not
// shown.
bool IsShown(const Ref<GameObject>& panel) {
  const GameObject* shown = panel.get();
  return shown && shown->activeInHierarchy();
}

// An interactable control on an active object at or below `object`, outside the tree of `passedOver`.
bool HasInteractableControl(const GameObject& object, const GameObject* passedOver) {
  // An inactive object ends the search of its whole branch. A null passedOver matches no object,
  // so then nothing is left out.
  if (&object == passedOver || !object.activeInHierarchy()) return false;
  for (const Selectable* control : object.GetComponents<Selectable>())
    if (control->IsInteractable()) return true;
  for (const Transform* child : object.transform().children())
    if (HasInteractableControl(*child->gameObject(), passedOver)) return true;
  return false;
}

// A type of its own gives this event its own entry in RunValue, which is looked up by type; a bare
// Event<> would be shared with any other user of that type.
struct GameStartEvent {
  Event<> event;
};

}  // namespace

Event<>& HudMenuManager::onGameStart() { return RunValue<GameStartEvent>().event; }

// A mission left half-way (paused and quit to the menu) leaves its flags and
// its ending behind; the next mission starts from none.
void HudMenuManager::Awake() {
  ClaimNewest(this);
  Constants::ClearAll();
  MissionEnd::Forget();
  KeepControlsOffTheSelection();
  KeyBindings::ApplyStored();  // the player's keys, also in a mission opened without the menus
}

// The on-screen controls are for fingers: keys and a gamepad have their own
// buttons for each, so the selection passes over them.
void HudMenuManager::KeepControlsOffTheSelection() {
  if (GameObject* controls = playerControlsMenu.get())
    for (Selectable* control : controls->GetComponentsInChildren<Selectable>(true)) control->navigable = false;
}

// A null level still brings up the objective panel. The mount button is hidden for
// WarriorWithoutHorse levels, and nothing here shows it again for another level type.
void HudMenuManager::SetCurrentLevel(LevelManager* level) {
  currentlyActiveLevel = level;
  SetActive(levelObjectiveMenu, true);
  if (level && level->levelType == LevelType::WarriorWithoutHorse)
    if (PlayerUIManager* controls = playerUI.get()) controls->HideMoutButton();
}

void HudMenuManager::OnClick_StartGame() {
  Constants::isGameStarted = true;
  SetActive(playerControlsMenu, true);
  if (TimeMenuManager* clock = timeMenu.get()) clock->gameObject()->SetActive(true);
  SetActive(levelObjectiveMenu, false);
  PlayClickSound();
  // Raised last, so listeners find isGameStarted set and the controls and the clock already
  // switched on.
  if (!onGameStart().empty()) onGameStart().Raise();
}

void HudMenuManager::OnClick_PauseMenu() {
  PlayClickSound();
  SetActive(gamePauseMenu, true);
}

void HudMenuManager::GameOver() { OpenGameOverMenu(); }

// Ends in the same OpenGameOverMenu as the form without a delay, so a missing result screen is
// logged only once the delay has run out.
void HudMenuManager::GameOver(float delayTime) { Invoke(&HudMenuManager::OpenGameOverMenu, delayTime); }

void HudMenuManager::OpenGameOverMenu() {
  if (GameObject* menu = gameOverMenu.get()) menu->SetActive(true);
  else LogError(this, "has no result screen to open");
}

void HudMenuManager::OpenGrenadeMenu() {
  GameObject* menu = grenadeStoreMenu.get();
  // A panel that is already switched on is left alone, so repeated calls do nothing more.
  if (menu && !menu->activeSelf()) menu->SetActive(true);
}

void HudMenuManager::OpenHealthKitMenu() {
  GameObject* menu = healthKitStoreMenu.get();
  if (menu && !menu->activeSelf()) menu->SetActive(true);
}

void HudMenuManager::OnClick_OpenStore() {
  PlayClickSound();
  SetActive(storeMenu, true);
}

void HudMenuManager::OpenFadeImage() { SetActive(fadeImage, true); }

void HudMenuManager::OnClick_CloseInfoMenu() {
  PlayClickSound();
  if (InfoDialoge* info = infoMenu.get()) info->gameObject()->SetActive(false);
}

void HudMenuManager::LevelComplete() { EndMission(MissionEnding::LevelComplete, this); }

void HudMenuManager::LevelFail() { EndMission(MissionEnding::LevelFail, this); }

// Brings up the same levelObjectiveMenu panel as SetCurrentLevel, so OnClick_StartGame is what
// closes it again.
void HudMenuManager::ShowRespawnMenu() { SetActive(levelObjectiveMenu, true); }

void HudMenuManager::ModeSelection() {
  PlayClickSound();
  // Must be stored before LoadMenuLevel, because SceneToLoad reads it: with ModeSelection stored,
  // the scene is canvasSceneName.
  PlayerPrefsManager::SetNext(Constants::Next::ModeSelection);
  LoadMenuLevel();
}

// Anything but NextMission leads to the menu scene. For NextMission the current mode decides: the
// first story has two scenes and chooses by its current level, the second has one, and a mode
// without a story gets gameplaySceneName.
std::string HudMenuManager::SceneToLoad() const {
  if (PlayerPrefsManager::GetNext() != Constants::Next::NextMission) return canvasSceneName;
  switch (CurrentModeRules().story) {
    case StoryLine::One:
      return InFirstStoryScene(PlayerPrefsManager::GetCurrentLevelOfStoryOne()) ? storySceneName_One
                                                                                  : storySceneName_Two;
    case StoryLine::Two: return storySceneName_Two;  // every level of the second story is in its scene
    case StoryLine::None: break;
  }
  return gameplaySceneName;
}

// The scene name is worked out at the call, so a change to the stored values after it does not
// redirect a load under way.
void HudMenuManager::LoadMenuLevel() { StartCoroutine(loading.Load(SceneToLoad())); }

void HudMenuManager::OnEnable() {
  // Asks for the state of the network now; FollowNetwork then covers changes from here on.
  CheckForInternet();
  FollowNetwork(this, noInternetAvailablePopup.get());
  ApplicationLife& life = ApplicationLife::Get();
  life.onFocusChanged.Add(this, &HudMenuManager::OnApplicationFocus);
  life.onPause.Add(this, &HudMenuManager::OnApplicationPause);
}

// Undoes each registration of OnEnable, so a disabled HUD gets no more of these calls. The cursor
// is freed here because LateUpdate no longer runs to do it.
void HudMenuManager::OnDisable() {
  StopFollowingNetwork(this, noInternetAvailablePopup.get());
  ApplicationLife& life = ApplicationLife::Get();
  life.onFocusChanged.Remove(this, &HudMenuManager::OnApplicationFocus);
  life.onPause.Remove(this, &HudMenuManager::OnApplicationPause);
  Input::SetCursorLocked(false);
}

// Null when the panel is unset or does not carry a PauseMenuManager itself; children are not
// searched.
PauseMenuManager* HudMenuManager::PauseMenu() const {
  GameObject* panel = gamePauseMenu.get();
  return panel ? panel->GetComponent<PauseMenuManager>() : nullptr;
}

// True only in a started, unfinished mission whose time is running and which no network error,
// pause menu, result screen or loading screen covers. A time scale of 0 refuses, so play that is
// already frozen is not paused on top.
bool HudMenuManager::CanPause() const {
  return Constants::isGameStarted && !Constants::isGameOver && Time::timeScale() > 0 && !errorOnInternet &&
         !IsShown(gamePauseMenu) && !IsShown(gameOverMenu) && !IsShown(loading.loadingScreen);
}

// Asked every frame while a mission runs: the player's own controls, most of
// the HUD's, are passed over whole instead of each being found and checked.
bool HudMenuManager::AnyControlBesideThePlayers() const {
  // The search starts at the HUD's own object; a panel placed outside that tree does not count and
  // would not free the cursor.
  return HasInteractableControl(*gameObject(), playerControlsMenu.get());
}

bool HudMenuManager::IsBeingPlayed() const {
  // The walk through the controls stands last, so it is skipped whenever one of the cheaper tests
  // has already failed.
  return CanPause() && IsShown(playerControlsMenu) && !AnyControlBesideThePlayers();
}

// Opens the pause menu without the click sound. When focus loss and an application pause arrive
// together, the second finds the menu up, CanPause is false, and nothing happens twice.
void HudMenuManager::PauseForAbsence() {
  if (!CanPause()) return;
  Log::Debug("HUD: the player turned away; the mission is paused");
  SetActive(gamePauseMenu, true);
}

void HudMenuManager::OnApplicationFocus(bool focused) {
  if (!focused) PauseForAbsence();
}

void HudMenuManager::OnApplicationPause(bool paused) {
  if (paused) PauseForAbsence();
}

// The pause keys open the pause menu while the mission runs and resume it
// while the menu is up; the back keys resume it too.
void HudMenuManager::Update() {
  // The else keeps one press from opening the menu and resuming in the same frame. After a result
  // screen opens neither branch applies, unless the pause menu is up as well.
  if (CanPause()) {
    if (Input::GetButtonDown("Pause")) OnClick_PauseMenu();
  } else if (IsShown(gamePauseMenu) && (Input::GetButtonDown("Pause") || Input::GetButtonDown("Cancel"))) {
    if (PauseMenuManager* pause = PauseMenu()) pause->OnClick_ResumeGame();
  }
}

// After every Update, so a panel opened this frame frees the cursor this frame.
void HudMenuManager::LateUpdate() { Input::SetCursorLocked(IsBeingPlayed()); }

void HudMenuManager::ShowNoInternet(bool shown) { ShowNoInternetPopup(this, noInternetAvailablePopup.get(), shown); }

void HudMenuManager::CheckForInternet() {
  if (errorOnInternet) return;
  // The answer sets the flag and the popup but leaves the time scale alone; the flag by itself is
  // enough to make CanPause false.
  AskNetwork(this, [this](bool isAvailable) {
    errorOnInternet = !isAvailable;
    ShowNoInternet(!isAvailable);
    Log::Debug(isAvailable ? "HUD: the network is available" : "HUD: no network");
  });
}

void HudMenuManager::HandleInternetStatusChanged(bool isAvailable) {
  // Once an error is set, reports in either direction are dropped. A network that comes back by
  // itself therefore does not resume play; RetryCallBack does that.
  if (errorOnInternet) return;
  if (isAvailable) {
    Log::Debug("HUD: the network came back");
    ShowNoInternet(false);
    return;
  }
  Log::Debug("HUD: the network was lost; play is frozen");
  Time::SetTimeScale(0);
  // Set along with the time scale, so CanPause refuses and the pause key cannot open its menu over
  // the popup.
  errorOnInternet = true;
  ShowNoInternet(true);
}

void HudMenuManager::RetryCallBack(bool isAvailable) {
  // Time scale, flag and popup change together: a successful retry gives 1, false and hidden, a
  // failed one 0, true and shown, so the player can try again.
  Time::SetTimeScale(isAvailable ? 1 : 0);
  errorOnInternet = !isAvailable;
  if (isAvailable) {
    Log::Debug("HUD: retry found the network; play goes on");
    if (AdsManager* ads = AdsManager::Instance()) ads->InitializeAds();
  } else {
    Log::Debug("HUD: retry found no network");
  }
  ShowNoInternet(!isAvailable);
}

void HudMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("gameData", gameData);
  v.Field("currentlyActiveLevel", currentlyActiveLevel);
  v.Field("enemyTotalKillCount", enemyTotalKillCount);
  v.Field("levelObjectiveMenu", levelObjectiveMenu);
  v.Field("timeMenu", timeMenu);
  v.Field("playerUI", playerUI);
  v.Field("instructionPopup", instructionPopup);
  v.Field("playerSpawnerMenuManager", playerSpawnerMenuManager);
  v.Field("miniMap", miniMap);
  v.Field("playerControlsMenu", playerControlsMenu);
  v.Field("gamePauseMenu", gamePauseMenu);
  v.Field("gameOverMenu", gameOverMenu);
  v.Field("storeMenu", storeMenu);
  v.Field("grenadeStoreMenu", grenadeStoreMenu);
  v.Field("healthKitStoreMenu", healthKitStoreMenu);
  v.Field("infoMenu", infoMenu);
  v.Field("fadeImage", fadeImage);
  v.Field("errorOnInternet", errorOnInternet);
  v.Field("noInternetAvailablePopup", noInternetAvailablePopup);
  v.Field("canvasSceneName", canvasSceneName);
  v.Field("gameplaySceneName", gameplaySceneName);
  v.Field("storySceneName_One", storySceneName_One);
  v.Field("storySceneName_Two", storySceneName_Two);
  loading.VisitFields(v);
}

TORVU_COMPONENT(HudMenuManager) {
  using H = HudMenuManager;
  // GameOver has two overloads, so the cast picks the one without a delay; a plain member pointer
  // would be ambiguous there.
  type.Op("OnClick_StartGame", &H::OnClick_StartGame)
      .Op("OnClick_PauseMenu", &H::OnClick_PauseMenu)
      .Op("GameOver", static_cast<void (H::*)()>(&H::GameOver))
      .Op("OpenGrenadeMenu", &H::OpenGrenadeMenu)
      .Op("OpenHealthKitMenu", &H::OpenHealthKitMenu)
      .Op("OnClick_OpenStore", &H::OnClick_OpenStore)
      .Op("OpenFadeImage", &H::OpenFadeImage)
      .Op("OnClick_CloseInfoMenu", &H::OnClick_CloseInfoMenu)
      .Op("LevelComplete", &H::LevelComplete)
      .Op("LevelFail", &H::LevelFail)
      .Op("ShowRespawnMenu", &H::ShowRespawnMenu)
      .Op("ModeSelection", &H::ModeSelection)
      .Op("LoadMenuLevel", &H::LoadMenuLevel)
      .Op("CheckForInternet", &H::CheckForInternet)
      .Op("HandleInternetStatusChanged", &H::HandleInternetStatusChanged)
      .Op("RetryCallBack", &H::RetryCallBack);
}

}  // namespace torvu
