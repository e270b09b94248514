/*
 * Opening the screen hides the play buttons, fills the panel of the current mode and then decides
 * when that mode's button may appear. The HUD is the shared source: the objective texts, the
 * active level and the player spawner are reached through it. A level without a cut scene gets its
 * player as the screen opens, while one with a cut scene gets it when play is pressed. So each
 * opening and click must agree on haveCutScene for the player to be spawned at the right moment.
 */
#include "game/mission/level_objective_menu_manager.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/mode_rules.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/display_stand.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "packages/tween/tween_animation.h"

namespace torvu {
namespace {

// Accepts null, so a panel or button left unassigned in the scene is passed over.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Points into the list itself, so the result holds only while the table's list is unchanged; null
// means there is no entry for the index.
const std::string* EntryOf(const std::vector<std::string>& list, int index) {
  return HasPlace(list, index) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

Routine LevelObjectiveMenuManager::ShowAfter(Ref<GameObject> button, int seconds) {
  co_await WaitForSeconds(seconds);
  SetActive(button.get(), true);
}

void LevelObjectiveMenuManager::OnEnable() {
  Time::SetTimeScale(1);
  // FillStory alone switches this panel on again, so it stays hidden in the other modes.
  SetActive(campaignObjectiveMenu.get(), false);
  // Hidden until the level lets the player start, also when the screen comes back.
  for (GameObject* button : {playButton.get(), defendBasePlayButton.get(), zombiePlayButton.get()})
    SetActive(button, false);
  // Comes after the hiding, since a level without a cut scene shows its button within this very
  // call. A null button means no player is brought in from here either.
  if (GameObject* button = FillScreenOfMode()) ShowPlayWhenAllowed(button);
}

// Ends a ShowAfter still waiting, so the button doesn't turn up after the screen has closed;
// opening it again starts the full wait anew.
void LevelObjectiveMenuManager::OnDisable() { StopAllCoroutines(); }

GameObject* LevelObjectiveMenuManager::FillScreenOfMode() {
  const HudMenuManager* hud = hudMenu.get();
  const GameData* table = hud ? hud->gameData.get() : nullptr;
  // Missing data costs only the texts: the button is still returned, so the mission can be
  // started.
  if (!table) LogError(this, "has no game data for the objective texts");
  const ModeRules& mode = CurrentModeRules();
  switch (mode.objective) {
    case ObjectiveScreen::Story:
      if (table && mode.story == StoryLine::Two)
        FillStory(table->levelObjectives_StoryTwo, table->levelHints_StoryTwo,
                  PlayerPrefsManager::GetCurrentLevelOfStoryTwo());
      else if (table)
        FillStory(table->levelObjectives_StoryOne, table->levelHints_StoryOne,
                  PlayerPrefsManager::GetCurrentLevelOfStoryOne());
      return playButton.get();
    case ObjectiveScreen::DefendTheBase:
      FillDefendTheBase();
      return defendBasePlayButton.get();
    case ObjectiveScreen::ZombieRush:
      SetActive(zombieObjectiveMenu.get(), true);
      // No text is assigned for this mode; the brief is switched on with what it already holds.
      if (TweenAnimation* brief = objectiveZobieText.get()) brief->gameObject()->SetActive(true);
      return zombiePlayButton.get();
    case ObjectiveScreen::None:
      return nullptr;  // team battle and unknown modes: no objective screen
  }
  return nullptr;
}

void LevelObjectiveMenuManager::FillStory(const std::vector<std::string>& objectives,
                                          const std::vector<std::string>& hints, int index) {
  SetActive(campaignObjectiveMenu.get(), true);
  const std::string* objective = EntryOf(objectives, index);
  const std::string* hint = EntryOf(hints, index);
  if (!objective || !hint) LogError(this, "has no objective or hint for level " + std::to_string(index));
  // A missing entry blanks its label, so no text from an earlier level is left standing.
  if (Text* label = objectiveText.get()) label->SetText(objective ? *objective : "");
  if (Text* label = hintText.get()) label->SetText(hint ? *hint : "");
}

void LevelObjectiveMenuManager::FillDefendTheBase() {
  SetActive(defendBaseObjectiveMenu.get(), true);
  const HudMenuManager* hud = hudMenu.get();
  if (TweenAnimation* brief = defendBaseObjectiveText.get()) {
    // Assigned before the object is activated, so whatever runs on activation finds the text in
    // place. Without game data the brief keeps the text it had.
    if (const GameData* table = hud ? hud->gameData.get() : nullptr) brief->text = table->defendBaseModeObjective;
    brief->gameObject()->SetActive(true);
  }
  const int bow = PlayerPrefsManager::GetCurrentlySelectedBow();
  // The bow index is a stored value, so both its place in the list and the slot's picture are
  // checked before use.
  if (HasPlace(defendBaseWeaponImages, bow) && defendBaseWeaponImages[static_cast<std::size_t>(bow)])
    defendBaseWeaponImages[static_cast<std::size_t>(bow)]->gameObject()->SetActive(true);
  else
    LogError(this, "has no picture of bow " + std::to_string(bow));
}

// Without a cut scene the button shows at once. One that may be skipped shows it after
// cutSceneSkipTime, so a value of 4 means four seconds from the opening of the screen.
void LevelObjectiveMenuManager::ShowPlayWhenAllowed(GameObject* button) {
  LevelManager* level = Level();
  if (!level) {
    LogError(this, "has no current level to start");
    return;
  }
  if (!level->haveCutScene) {
    // Switches the cut scene's objects off before the player comes in, even for a level said to
    // have none.
    level->CutSceneCompleted();
    SpawnPlayer();
    SetActive(button, true);
  } else if (!level->mustWatch) {
    // The player is not spawned on this path; OnClick_PlayButton does that once the cut scene is
    // over.
    StartCoroutine(ShowAfter(Ref<GameObject>(button), level->cutSceneSkipTime));
  }
  // A cut scene that must be watched shows the button itself at its end.
}

void LevelObjectiveMenuManager::OnClick_PlayButton() {
  if (HudMenuManager* hud = hudMenu.get()) hud->OnClick_StartGame();
  LevelManager* level = Level();
  // Only cut scene levels spawn here. The others did so in ShowPlayWhenAllowed, and without this
  // test they would ask for a second player.
  if (level && level->haveCutScene) {
    level->CutSceneCompleted();
    SpawnPlayer();
  }
}

void LevelObjectiveMenuManager::SpawnPlayer() {
  HudMenuManager* hud = hudMenu.get();
  if (PlayerSpawnerMenuManager* spawner = hud ? hud->playerSpawnerMenuManager.get() : nullptr) spawner->SpawnPlayer();
  else LogError(this, "has no spawner to bring the player in");
}

// Read from the HUD on each call rather than kept, so it follows a change of the active level;
// null until one is set.
LevelManager* LevelObjectiveMenuManager::Level() const {
  const HudMenuManager* hud = hudMenu.get();
  return hud ? hud->currentlyActiveLevel.get() : nullptr;
}

void LevelObjectiveMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("hudMenu", hudMenu, FieldNeed::Required);
  v.Field("campaignObjectiveMenu", campaignObjectiveMenu);
  v.Field("objectiveText", objectiveText);
  v.Field("hintText", hintText);
  v.Field("playButton", playButton);
  v.Field("defendBaseObjectiveMenu", defendBaseObjectiveMenu);
  v.Field("defendBaseWeaponImages", defendBaseWeaponImages);
  v.Field("defendBaseObjectiveText", defendBaseObjectiveText);
  v.Field("defendBasePlayButton", defendBasePlayButton);
  v.Field("zombieObjectiveMenu", zombieObjectiveMenu);
  v.Field("objectiveZobieText", objectiveZobieText);
  v.Field("zombiePlayButton", zombiePlayButton);
}

TORVU_COMPONENT(LevelObjectiveMenuManager) {
  type.Op("OnClick_PlayButton", &LevelObjectiveMenuManager::OnClick_PlayButton);
}

}  // namespace torvu
