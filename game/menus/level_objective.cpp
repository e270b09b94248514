/*
 * Fills the objective panel for one level from the game-data table, reached through the level
 * screen's navigator. The stored mode picks the story's tables, and the index is looked up in each
 * of them separately. An entry that is lacking is logged once and its label falls back, while the
 * other labels still get their text.
 */
#include "game/menus/level_objective.h"

#include <string>
#include <vector>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/game_data.h"
#include "game/core/mode_rules.h"
#include "game/menus/level_select.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/text_typer.h"

namespace torvu {
namespace {

constexpr float kObjectiveStartDelay = 0.1f;

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* shown = label.get()) shown->SetText(text);
}

}  // namespace

// The level of the story the stored mode plays; the story campaign's when the mode plays neither.
void LevelObjective::SetObjectiveIndex(int index) {
  // Set before the table is looked up, so without a table counter already names the new level
  // while the labels keep their old text.
  counter = index;
  const GameData* table = Table();
  if (!table) {
    LogError(this, "no game-data table");
    return;
  }
  const StoryLine line = CurrentModeRules().story;
  const StoryTables story = table->Story(line == StoryLine::None ? StoryLine::One : line);
  const std::string* name = story.Name(index);
  const std::string* objective = story.Objective(index);
  const int* cash = story.Cash(index);
  const int* cost = story.EnergyCost(index);
  if (!name || !objective || !cash || !cost) LogError(this, "the game data lacks level " + std::to_string(index));
  // Levels count from 0 but are shown from 1: index 4 without a name reads "MISSION NO. 5".
  SetLabel(missionCounterText, "MISSION NO. " + (name ? *name : std::to_string(index + 1)));
  if (TextTyper* typer = objectiveText.get()) typer->StartTexting(objective ? *objective : "", kObjectiveStartDelay);
  SetLabel(expText, "Exp +" + std::to_string(table->levelExperience));
  // A lacking reward leaves the number out instead of showing 0, which would read as a real
  // amount.
  SetLabel(levelCashText, "Reward " + (cash ? std::to_string(*cash) : std::string()));
  SetLabel(energyCost, cost ? std::to_string(*cost) : std::string());
}

void LevelObjective::StopTexting() {
  if (TextTyper* typer = objectiveText.get()) typer->Stop();
}

// Null as soon as one link is unset: the level screen, its navigator, or the navigator's table.
const GameData* LevelObjective::Table() const {
  const LevelSelect* screen = levelSelection.get();
  const MenuNavigator* navigator = screen ? screen->canvasHandler.get() : nullptr;
  return navigator ? navigator->GameTable() : nullptr;
}

void LevelObjective::VisitFields(FieldVisitor& v) {
  v.Field("levelSelection", levelSelection, FieldNeed::Required);
  v.Field("missionCounterText", missionCounterText);
  v.Field("expText", expText);
  v.Field("levelCashText", levelCashText);
  v.Field("energyCost", energyCost);
  v.Field("objectiveText", objectiveText);
  v.Field("counter", counter);
}

TORVU_COMPONENT(LevelObjective) {
  type.Op("SetObjectiveIndex", &LevelObjective::SetObjectiveIndex).Op("StopTexting", &LevelObjective::StopTexting);
}

}  // namespace torvu
