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

GameObject* Child(GameObject* object, std::size_t index) {
  const auto& children = object->transform().children();
  return index < children.size() ? children[index]->gameObject() : nullptr;
}

// The story the level screen shows: the stored mode's, or the campaign's for a mode without one.
StoryLine StoryOnScreen() {
  const StoryLine line = CurrentModeRules().story;
  return line == StoryLine::None ? StoryLine::One : line;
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
    default: return level > 24 || level < 0;
  }
}

// Every level of the story is open to the player; a button beyond the
// story's levels is not shown, so that nothing without a level can be chosen.
void LevelSelect::OnEnable() {
  if (MenuNavigator* navigator = canvasHandler.get()) navigator->EnableMenu(MenuNames::LEVEL_SELECTION);
  const int levels = LevelsOfStory();
  for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) {
    GameObject* level = levelsOfStoryOne[i].get();
    if (!level) continue;
    if (GameObject* number = Child(level, 0))
      if (Text* label = number->GetComponent<Text>()) label->SetText(std::to_string(i + 1));
    if (GameObject* lock = Child(level, 1)) lock->SetActive(false);
    if (Button* button = level->GetComponent<Button>()) button->SetInteractable(true);
    level->SetActive(static_cast<int>(i) < levels);
  }
  if (levelCounter_ >= levels) levelCounter_ = 0;  // the other story's choice, beyond this one's levels
  if (levelPageCounter_ > LastPageWithLevels()) {
    levelPageCounter_ = 0;
    ShowPage();
  }
}

int LevelSelect::LevelsOfStory() const {
  const MenuNavigator* navigator = canvasHandler.get();
  const GameData* table = navigator ? navigator->GameTable() : nullptr;
  if (!table) return static_cast<int>(levelsOfStoryOne.size());
  return table->Story(StoryOnScreen()).levelCount();
}

// The pages after it hold level buttons, none of them of the story shown.
int LevelSelect::LastPageWithLevels() const {
  int last = 0;
  for (std::size_t i = 0; i < levelsPage.size(); ++i) {
    const GameObject* page = levelsPage[i].get();
    if (!page) continue;
    bool holdsLevels = false, showsOne = false;
    for (const Ref<GameObject>& level : levelsOfStoryOne) {
      if (!level || level->transform().parent() != &page->transform()) continue;
      holdsLevels = true;
      showsOne = showsOne || level->activeSelf();
    }
    if (showsOne || !holdsLevels) last = static_cast<int>(i);
  }
  return last;
}

void LevelSelect::LoadLevel(int id) {
  PlayClickSound();
  if (!HasPlace(levelsOfStoryOne, id) || id >= LevelsOfStory()) {
    LogError(this, "no level button " + std::to_string(id));
    return;
  }
  for (std::size_t i = 0; i < levelsOfStoryOne.size(); ++i) MarkLevel(i, static_cast<int>(i) == id);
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
  levelPageCounter_ = std::max(0, std::min(levelPageCounter_ + 1, LastPageWithLevels()));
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
  const StoryLine story = StoryOnScreen();
  StoreStoryLevel(story, levelCounter_);
  levelToLoad_ = story == StoryLine::Two ? storySceneName_Two : DertermineLevel(levelCounter_);
  if (Prefs::IsYes(Prefs::GetEnergyPurchased())) {
    if (MenuNavigator* navigator = canvasHandler.get()) navigator->ShowSubMenu(SubMenuNames::LOADING);
    LoadMainMenuAsync(levelToLoad_);
    return;
  }
  if (HasEnergyFor(story, StoredStoryLevel(story))) {
    LoadMainMenuAsync(levelToLoad_);  // the energy is not spent
    return;
  }
  ShowInformation(canvasHandler.get(), this, kNotEnoughEnergy);
}

bool LevelSelect::HasEnergyFor(StoryLine story, int level) const {
  const MenuNavigator* navigator = canvasHandler.get();
  const GameData* table = navigator ? navigator->GameTable() : nullptr;
  const int* cost = table ? table->Story(story).EnergyCost(level) : nullptr;
  if (!cost) LogError(this, "no energy cost for level " + std::to_string(level) + "; taken as 0");
  int energy = Prefs::GetEnergy();
  return energy > 0 && energy - (cost ? *cost : 0) >= 0;
}

std::string LevelSelect::DertermineLevel(int couter) const {
  return InFirstStoryScene(couter) ? storySceneName_One : storySceneName_Two;
}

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
