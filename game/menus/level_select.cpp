/*
 * Drives the level screen from choosing a level to loading its scene. LoadLevel highlights a
 * button and, in the first story, remembers its index; PlayLevel stores that index, derives the
 * scene from it and starts loading if the player has purchased energy or enough of it. Paging is
 * separate and only changes which page object is active. Level indexes count from 0 throughout,
 * and only the button labels count from 1.
 */
#include "game/menus/level_select.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/display_stand.h"
#include "game/menus/level_objective.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// Null for an index past the last child, so a button built with fewer children just goes without
// that label or marker.
GameObject* Child(GameObject* object, std::size_t index) {
  const auto& children = object->transform().children();
  return index < children.size() ? children[index]->gameObject() : nullptr;
}

}  // namespace

// The levels the first story scene holds; every other level up to 24 is in the second.
bool InFirstStoryScene(int level) {
  switch (level) {
    case 0:
    case 3:
    case 6:
    case 9:
    case 10:
    case 17: return true;
    // Indexes outside 0 to 24 fall to the first scene: 24 gives false, 25 and -1 give true.
    default: return level > 24 || level < 0;
  }
}

// Every story level is open to the player.
void LevelSelect::OnEnable() {
  if (MenuNavigator* navigator = canvasHandler.get()) navigator->EnableMenu(MenuNames::LEVEL_SELECTION);
  for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) {
    GameObject* level = levelsOfStoryOne[i].get();
    if (!level) continue;
    if (GameObject* number = Child(level, 0))
      if (Text* label = number->GetComponent<Text>()) label->SetText(std::to_string(i + 1));
    if (GameObject* lock = Child(level, 1)) lock->SetActive(false);
    if (Button* button = level->GetComponent<Button>()) button->SetInteractable(true);
  }
}

void LevelSelect::LoadLevel(int id) {
  PlayClickSound();
  // Checked before anything is marked, so an index without a button leaves the highlight and the
  // chosen level as they were.
  if (!HasPlace(levelsOfStoryOne, id)) {
    LogError(this, "no level button " + std::to_string(id));
    return;
  }
  // Goes over all buttons, not just the new one, so the earlier choice loses its highlight.
  for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) MarkLevel(i, static_cast<int>(i) == id);
  // Leaves levelCounter_ untouched: outside the first story a tap does not change the level
  // PlayLevel will store.
  if (CurrentModeRules().story != StoryLine::One) return;  // the second story only highlights
  levelCounter_ = id;
  if (LevelObjective* objective = lvlObjective.get()) objective->SetObjectiveIndex(id);
}

void LevelSelect::MarkLevel(std::size_t index, bool selected) {
  GameObject* level = levelsOfStoryOne[index].get();
  if (!level) return;
  if (Image* picture = level->GetComponent<Image>()) picture->sprite = selected ? selectedImg : defaultImg;
  if (GameObject* marker = Child(level, 2)) marker->SetActive(selected);
}

void LevelSelect::NextButton() {
  PlayClickSound();
  // Signed, so that an empty page list gives -1 and not a huge unsigned number. The outer max then
  // keeps the counter at 0; with three pages, a step from page 2 gives min(3, 2) and stays on 2.
  int last = static_cast<int>(levelsPage.size()) - 1;
  levelPageCounter_ = std::max(0, std::min(levelPageCounter_ + 1, last));
  ShowPage();
}

void LevelSelect::PreviousButton() {
  PlayClickSound();
  levelPageCounter_ = std::max(levelPageCounter_ - 1, 0);
  ShowPage();
}

void LevelSelect::ShowPage() {
  for (std::size_t i = 0; i < levelsPage.size(); ++i)
    if (GameObject* page = levelsPage[i].get()) page->SetActive(static_cast<int>(i) == levelPageCounter_);
}

void LevelSelect::PlayLevel() {
  if (LevelObjective* objective = lvlObjective.get()) objective->StopTexting();
  // Stored before the energy check, which reads the level back from the preferences. The choice
  // therefore stays stored even when the player is turned away for lack of energy.
  Prefs::SetCurrentLevelOfStoryOne(levelCounter_);
  levelToLoad_ = DertermineLevel(levelCounter_);
  // Purchased energy skips the cost check altogether, and this path also brings up the loading
  // sub-menu.
  if (Prefs::IsYes(Prefs::GetEnergyPurchased())) {
    if (MenuNavigator* navigator = canvasHandler.get()) navigator->ShowSubMenu(SubMenuNames::LOADING);
    LoadMainMenuAsync(levelToLoad_);
    return;
  }
  if (HasEnergyFor(Prefs::GetCurrentLevelOfStoryOne())) {
    LoadMainMenuAsync(levelToLoad_);  // the energy is not spent
    return;
  }
  ShowInformation(canvasHandler.get(), this, kNotEnoughEnergy);
}

bool LevelSelect::HasEnergyFor(int level) const {
  const MenuNavigator* navigator = canvasHandler.get();
  const GameData* table = navigator ? navigator->GameTable() : nullptr;
  // Stays 0 when the table or the level's entry is lacking, so a gap in the data does not block
  // the level by its cost.
  int cost = 0;
  if (table && HasPlace(table->energyCostOfLevel_StoryOne, level))
    cost = table->energyCostOfLevel_StoryOne[static_cast<std::size_t>(level)];
  else
    LogError(this, "no energy cost for level " + std::to_string(level) + "; taken as 0");
  int energy = Prefs::GetEnergy();
  // Some energy is needed even for a free level: energy 0 with cost 0 fails, energy 5 with cost 5
  // passes, energy 4 with cost 5 fails.
  return energy > 0 && energy - cost >= 0;
}

std::string LevelSelect::DertermineLevel(int couter) const {
  return InFirstStoryScene(couter) ? storySceneName_One : storySceneName_Two;
}

// The loading runs as a coroutine of this component, so the call returns before the scene has
// changed.
void LevelSelect::LoadMainMenuAsync(const std::string& sName) { StartCoroutine(loading.Load(sName)); }

void LevelSelect::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler);  // set where the screen is placed
  v.Field("lvlObjective", lvlObjective, FieldNeed::Required);
  v.Field("levelsPage", levelsPage);
  v.Field("levelsOfStoryOne", levelsOfStoryOne);
  v.Field("selectedImg", selectedImg);
  v.Field("defaultImg", defaultImg);
  v.Field("storySceneName_One", storySceneName_One);
  v.Field("storySceneName_Two", storySceneName_Two);
  // The loading screen is a plain member and not a component, so its fields are visited as part of
  // this one's.
  loading.VisitFields(v);
}

TORVU_COMPONENT(LevelSelect) {
  type.Op("LoadLevel", &LevelSelect::LoadLevel)
      .Op("NextButton", &LevelSelect::NextButton)
      .Op("PreviousButton", &LevelSelect::PreviousButton)
      .Op("PlayLevel", &LevelSelect::PlayLevel)
      .Op("LoadMainMenuAsync", &LevelSelect::LoadMainMenuAsync);
}

}  // namespace torvu
