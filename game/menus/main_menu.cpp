/*
 * Sets up the main menu whenever it is enabled and undoes on disable what must not outlive it: the
 * prize subscription, the button lock, the orbit camera and the character model. A player who has
 * yet to claim a first daily reward gets a lock that leaves the reward button as the way forward.
 * Claiming moves that freedom to the play button and saves the mark, and the remaining buttons
 * come back when the screen is left. The other handlers play a click and pass the request on to
 * the application or the store links.
 */
#include "game/menus/main_menu.h"

#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/display_stand.h"
#include "game/menus/gear_selection.h"
#include "game/menus/key_bindings.h"
#include "game/menus/settings.h"
#include "game/menus/top_bar_script.h"
#include "game/services/no_internet_popup.h"
#include "game/services/store_links.h"
#include "packages/daily_rewards/daily_rewards.h"
#include "packages/tween/tween_animation.h"

namespace torvu {

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

// Points into the controller's own data, so changes made through it reach the saved game. Null
// while there is no controller, which callers have to test.
PlayerDataSerializeable* SavedMarks() {
  PlayerDataController* saved = PlayerDataController::Instance();
  return saved ? &saved->playerData : nullptr;
}
}  // namespace

void MainMenu::OnEnable() {
  if (CanvasHandler* canvas = canvasHandler.get()) canvas->activeMenu = MenuNames::MAIN_MENU;
  if (TopBarScript* bar = topBar.get()) bar->Initialization();
  if (!PlayerPrefsManager::IsYes(PlayerPrefsManager::GetIsPlayerNameSet()))
    if (CanvasHandler* canvas = canvasHandler.get()) SetActive(canvas->namePanel, true);
  ShowDailyRewardButton(dailyReward && dailyReward->IsPrizeAvailable());
  SetActive(exitButton, true);
  ShowCharacter(true);
  CreateOrbitCamera();
  // Paired with the Remove in OnDisable; without that, each return to the screen would add another
  // subscription.
  if (DailyRewards* rewards = dailyReward.get()) rewards->onClaimPrize.Add(this, &MainMenu::OnClaimPrize);
  const PlayerDataSerializeable* marks = SavedMarks();
  if (!marks) LogError(this, "has no saved game for the first-time marks");
  // A player whose saved game was lost has claimed before: locked out until
  // a prize can be claimed again, that player would wait a day for nothing.
  if (marks && !marks->claimedFirstDailyReward && dailyReward && dailyReward->availableReward() > 0)
    LockForFirstReward();
  else UnlockButtons();
  // Without a saved game the indicator stays hidden, since it cannot be known whether the player
  // has been there.
  SetActive(characterSelectionIndicator, marks && !marks->clickedCharacterSelection);
  if (CanvasHandler* canvas = canvasHandler.get())
    if (GameObject* panel = canvas->settingsPanel.get())
      if (Settings* settings = panel->GetComponent<Settings>()) settings->Initialization();
  KeyBindings::ApplyStored();
}

void MainMenu::OnDisable() {
  if (DailyRewards* rewards = dailyReward.get()) rewards->onClaimPrize.Remove(this, &MainMenu::OnClaimPrize);
  UnlockButtons();  // the lock holds the player on this screen; the buttons of the next one are free
  DestroyOrbitCamera();
  ShowCharacter(false);
}

void MainMenu::ShowDailyRewardButton(bool prizeWaiting) {
  // The place in dailyRewardSprite. A list too short for it leaves the button's picture as it is.
  const std::size_t picture = prizeWaiting ? 0 : 1;
  if (TweenAnimation* animation = dailyRewardAnimation.get()) {
    if (prizeWaiting) animation->Play();
    else animation->Pause();
  }
  if (Image* button = dailyRewardButton.get()) {
    if (picture < dailyRewardSprite.size()) button->sprite = dailyRewardSprite[picture];
    // The attention pulse may have stopped half-way: the idle button stands still, at rest.
    if (!prizeWaiting) {
      // Done after the pause above, so a running pulse does not move the button out of its rest
      // pose again.
      button->transform().localRotation = Quaternion::identity();
      button->transform().localScale = Vector3::one();
    }
  }
}

// A stored character the list lacks shows the nearest one, as the character screen does.
void MainMenu::ShowCharacter(bool shown) {
  // All models are hidden before one is shown, so a choice changed since the last visit does not
  // leave two standing.
  HideModels(character);
  // An empty list has to leave here, as it has no nearest index to fall back on.
  if (!shown || character.empty()) return;
  const int count = static_cast<int>(character.size());
  SetModelShown(character, IndexInRange(PlayerPrefsManager::GetCurrentlySelectedCharacter(), count, this, "character"),
                true);
}

void MainMenu::CreateOrbitCamera() { ReplaceOrbitCamera(cam_, characterCamera, characterCameraViewPos.get()); }

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument, and not the free function.
void MainMenu::DestroyOrbitCamera() { torvu::DestroyOrbitCamera(cam_); }

// Every button active in the scene but the no-internet popup's: locking its
// retry button would leave a new player without network stuck for good.
void MainMenu::LockForFirstReward() {
  // Frees whatever an earlier lock still holds, so that allButtons_ lists the buttons of this lock
  // alone.
  UnlockButtons();
  const CanvasHandler* canvas = canvasHandler.get();
  const NoInternetPopup* noInternet = canvas ? canvas->noInternetAvailablePopup.get() : nullptr;
  for (Button* button : Engine::Get().world().FindObjectsOfType<Button>()) {
    // A button that is already off is not recorded, so UnlockButtons will not switch on one that
    // was disabled for another reason.
    if (!button->IsInteractable()) continue;
    if (noInternet && button->transform().IsChildOf(&noInternet->transform())) continue;
    button->SetInteractable(false);
    allButtons_.emplace_back(button);
  }
  // Has to follow the loop, which locks the reward button along with the rest. It stays in
  // allButtons_ as well, so it is also freed by UnlockButtons after OnClaimPrize has turned it
  // off.
  if (Button* reward = dailyRwdButton.get()) reward->SetInteractable(true);
  SetActive(dailyRewardAnimObj, true);
  lockedForFirstReward_ = true;
}

// The buttons a lock left behind come back once the first prize is claimed,
// the next time the screen is shown.
void MainMenu::UnlockButtons() {
  // An entry whose button no longer exists is skipped.
  for (const Ref<Button>& button : allButtons_)
    if (button) button->SetInteractable(true);
  // The empty list makes a second call harmless, which matters because OnDisable and the next
  // OnEnable may both unlock.
  allButtons_.clear();
  lockedForFirstReward_ = false;
}

// Acts on the first claim only; later prizes find the mark set and return. Under the lock, the
// reward button goes dead and the play button takes over as the one to press, while the others
// stay locked until OnDisable. Without a lock only the mark is set and saved.
void MainMenu::OnClaimPrize(int /*day*/) {
  PlayerDataController* saved = PlayerDataController::Instance();
  if (!saved || saved->playerData.claimedFirstDailyReward) return;
  if (lockedForFirstReward_) {
    if (Button* reward = dailyRwdButton.get()) reward->SetInteractable(false);
    SetActive(dailyRewardAnimObj, false);
    if (Button* play = playButton.get()) play->SetInteractable(true);
    SetActive(playButtonAnimation, true);
  }
  saved->playerData.claimedFirstDailyReward = true;
  // Saved at once, so that closing the game now does not bring the lock back at the next start.
  saved->Save();
}

void MainMenu::DailyPrizeClaimed() { ShowDailyRewardButton(false); }

void MainMenu::OnClick_OpenSpecificIndexOfWeapon(int index) {
  CanvasHandler* canvas = canvasHandler.get();
  // A missing canvas and a canvas without gears both give null here and end in the logged error.
  if (GearSelection* gears = canvas ? canvas->Gears() : nullptr) gears->OnClick_SelectGearByIndex(index);
  else LogError(this, "has no gear selection to open on weapon " + std::to_string(index));
}

void MainMenu::Exit() {
  PlayClickSound();
  Application::Quit();
}

void MainMenu::RateUs() {
  PlayClickSound();
  StoreLinks::Open(StoreLinks::AppDetails(Application::Identifier()));
}

// The text is an application identifier, of the kind RateUs passes for this game, and not a full
// address; OpenURL takes those.
void MainMenu::Promotion(const std::string& s) {
  PlayClickSound();
  StoreLinks::Open(StoreLinks::AppDetails(s));
}

void MainMenu::MoreGames() {
  PlayClickSound();
  StoreLinks::Open(StoreLinks::DeveloperPage());
}

void MainMenu::FaceBook() {
  PlayClickSound();
  StoreLinks::Open(StoreLinks::SocialPage());
}

void MainMenu::ToggleObject(GameObject* target) {
  PlayClickSound();
  // Flips the object's own flag, so under an inactive parent the switch is kept though nothing
  // appears yet.
  if (target) target->SetActive(!target->activeSelf());
}

void MainMenu::OpenURL(const std::string& val) {
  PlayClickSound();
  StoreLinks::Open(val);
}

// The camera, the list of locked buttons and the lock flag are left out: they are running state
// that OnEnable sets up anew.
void MainMenu::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler, FieldNeed::Required);
  v.Field("topBar", topBar, FieldNeed::Required);
  v.Field("character", character);
  v.Field("characterCamera", characterCamera);
  v.Field("characterCameraViewPos", characterCameraViewPos);
  v.Field("dailyRewardSprite", dailyRewardSprite);
  v.Field("dailyRewardButton", dailyRewardButton, FieldNeed::Required);
  v.Field("dailyRewardAnimation", dailyRewardAnimation);
  v.Field("exitButton", exitButton);
  v.Field("characterSelectionIndicator", characterSelectionIndicator);
  v.Field("dailyReward", dailyReward, FieldNeed::Required);
  v.Field("dailyRwdButton", dailyRwdButton, FieldNeed::Required);
  v.Field("dailyRewardAnimObj", dailyRewardAnimObj);
  v.Field("playButton", playButton, FieldNeed::Required);
  v.Field("playButtonAnimation", playButtonAnimation);
}

// OnClaimPrize is not among these because it is subscribed in code by OnEnable; DailyPrizeClaimed
// is reached by its registered name.
TORVU_COMPONENT(MainMenu) {
  type.Op("OnClick_OpenSpecificIndexOfWeapon", &MainMenu::OnClick_OpenSpecificIndexOfWeapon)
      .Op("Exit", &MainMenu::Exit)
      .Op("RateUs", &MainMenu::RateUs)
      .Op("Promotion", &MainMenu::Promotion)
      .Op("MoreGames", &MainMenu::MoreGames)
      .Op("FaceBook", &MainMenu::FaceBook)
      .Op("ToggleObject", &MainMenu::ToggleObject)
      .Op("OpenURL", &MainMenu::OpenURL)
      .Op("DailyPrizeClaimed", &MainMenu::DailyPrizeClaimed);
}

}  // namespace torvu
