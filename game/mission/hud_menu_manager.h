#pragma once
// The gameplay scene's controller and the hub through which a mission's parts
// reach one another: it holds the scene's panels and shared references,
// starts the mission when play is pressed (and announces it through
// onGameStart), opens the pause, store and result screens, freezes play
// while the network is lost and leaves the scene behind the loading screen.
// The newest one is Instance().
//
// It also pauses the mission when the player turns away from the game (the
// window loses the focus, the application goes into the background), opens
// and closes the pause menu with the pause keys (escape, a gamepad's start),
// and keeps the mouse for looking round while the mission is being played.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "game/core/game_data.h"
#include "game/core/scene_loading_screen.h"

namespace torvu {

class GameplayInstruction;
class KillCounter;
class LevelManager;
class MiniMap;
class NoInternetPopup;
class PlayerSpawnerMenuManager;
class PlayerUIManager;
class TimeMenuManager;
class InfoDialoge;
class PauseMenuManager;

class HudMenuManager final : public Component, public KeptInstance<HudMenuManager> {
 public:
  // Raised once when play is pressed, the run's own. Handlers subscribe while enabled.
  static Event<>& onGameStart();

  Asset<GameData> gameData;
  Ref<LevelManager> currentlyActiveLevel;
  Ref<KillCounter> enemyTotalKillCount;
  Ref<GameObject> levelObjectiveMenu;
  Ref<TimeMenuManager> timeMenu;
  Ref<PlayerUIManager> playerUI;
  Ref<GameplayInstruction> instructionPopup;
  Ref<PlayerSpawnerMenuManager> playerSpawnerMenuManager;
  Ref<MiniMap> miniMap;
  Ref<GameObject> playerControlsMenu, gamePauseMenu, gameOverMenu;
  Ref<GameObject> storeMenu, grenadeStoreMenu, healthKitStoreMenu;
  Ref<InfoDialoge> infoMenu;
  Ref<GameObject> fadeImage;
  bool errorOnInternet = false;
  Ref<NoInternetPopup> noInternetAvailablePopup;
  std::string canvasSceneName = "Menus";
  std::string gameplaySceneName = "StoryOne_Levels";
  // The next story mission is played in the scene that holds its level.
  std::string storySceneName_One = "StoryOne_Levels";
  std::string storySceneName_Two = "StoryTwo_Levels";
  SceneLoadingScreen loading = SceneLoadingScreen::ForSceneChange();

  void SetCurrentLevel(LevelManager* level);
  void OnClick_StartGame();
  void OnClick_PauseMenu();
  // Opens the result screen, at once or `delayTime` seconds of game time
  // later; the endings ask for it through EndMission.
  void GameOver();
  void GameOver(float delayTime);
  void OpenGrenadeMenu();
  void OpenHealthKitMenu();
  void OnClick_OpenStore();
  void OpenFadeImage();
  // The information popup's own button: the HUD holds it, so the HUD closes it.
  void OnClick_CloseInfoMenu();
  // Endings that open no result screen by themselves (mission_ending.h).
  void LevelComplete();
  void LevelFail();
  void ShowRespawnMenu();
  void ModeSelection();
  void LoadMenuLevel();
  // The scene LoadMenuLevel goes to with the stored return target.
  std::string SceneToLoad() const;

  void CheckForInternet();
  void HandleInternetStatusChanged(bool isAvailable);
  void RetryCallBack(bool isAvailable);

  // The mission can be paused: started, not decided, running (not frozen by
  // a store, the lost network or the pause itself), no result screen and no
  // scene change under way.
  bool CanPause() const;
  // And it is being played: the controls are up and no control beside the
  // player's own on-screen ones asks for a press (a popup, a tutorial panel).
  bool IsBeingPlayed() const;
  // The player turned away from the game: the pause menu opens, without the
  // click, if the mission can be paused.
  void PauseForAbsence();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void OpenGameOverMenu();
  void ShowNoInternet(bool shown);
  void OnApplicationFocus(bool focused);
  void OnApplicationPause(bool paused);
  PauseMenuManager* PauseMenu() const;
  bool AnyControlBesideThePlayers() const;
  void KeepControlsOffTheSelection();
};

}  // namespace torvu
