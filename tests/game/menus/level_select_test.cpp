/*
 * Drives the level-selection and mode-selection screens by calling their handlers directly, then
 * reads back what is shown and what the preferences hold. The stored mode links the two screens:
 * mode selection writes it, and the level screen reads it on opening to pick the first or the
 * second story's table. The fixtures build small screens by hand and connect them to the menu
 * fixture's navigator, whose table and preferences the tests may overwrite. After a change of mode
 * the level screen must be hidden and shown again before it follows.
 */
#include "game/menus/level_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/level_objective.h"
#include "game/menus/menu_fixture.h"
#include "game/menus/mode_selection_menu_manager.h"
#include "game/menus/text_typer.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The 26 entries stand for levels 0 to 25, with the first scene at 0, 3, 6, 9, 10, 17 and 25 and
// the second at the others. No formula yields this split, so a level moved to the other scene
// needs its own entry changed. Level 40 lies past the list and falls back to the first scene.
TEST(LevelSelectScenes, EachStoryLevelLoadsTheSceneThatHoldsIt) {
  testing::MenuFixture menus;
  auto* select = GameObject::Create("LevelSelection")->AddComponent<LevelSelect>();
  const std::string one = "StoryOne_Levels", two = "StoryTwo_Levels";
  const std::vector<std::string> expected = {one, two, two, one, two, two, one, two, two, one, one, two, two,
                                             two, two, two, two, one, two, two, two, two, two, two, two, one};
  for (int level = 0; level < static_cast<int>(expected.size()); ++level)
    EXPECT_EQ(select->DertermineLevel(level), expected[static_cast<std::size_t>(level)]) << "level " << level;
  EXPECT_EQ(select->DertermineLevel(40), one);
}

class LevelSelectTest : public ::testing::Test {
 protected:
  // The screen stays inactive while its fields are filled and is activated last, because opening
  // it works on the buttons, the mode and the table. Fields filled after that would miss the
  // opening.
  void SetUp() override {
    GameObject* screen = GameObject::Create("LevelSelection");
    screen->SetActive(false);
    select = screen->AddComponent<LevelSelect>();
    select->canvasHandler = menus.navigator;
    select->loading.loadingScreen = loadingScreen;
    loadingScreen->SetActive(false);
    objective = GameObject::Create("Objective")->AddComponent<LevelObjective>();
    objective->levelSelection = select;
    objective->missionCounterText = testing::MakeLabel("Mission");
    objective->expText = testing::MakeLabel("Exp");
    objective->levelCashText = testing::MakeLabel("Cash");
    objective->energyCost = testing::MakeLabel("Energy");
    select->lvlObjective = objective;
    // The level buttons are not parented to these pages, so a test about which pages hold levels
    // has to do that itself.
    for (int page = 0; page < 3; ++page) select->levelsPage.emplace_back(testing::MakeObject("Page"));
    GameData& table = menus.navigator->table;
    table.levelExperience = 150;
    // Part() finds the children by position, so they must be added in this order: number, lock,
    // selection marker. The button starts disabled, so finding it enabled later shows that opening
    // the screen did it.
    for (int i = 0; i < 5; ++i) {
      GameObject* level = testing::MakeObject("Level");
      level->AddComponent<Image>();
      level->AddComponent<Button>()->SetInteractable(false);
      testing::MakeLabel("Number")->transform().SetParent(&level->transform());
      testing::MakeObject("Lock")->transform().SetParent(&level->transform());
      testing::MakeObject("Selected")->transform().SetParent(&level->transform());
      select->levelsOfStoryOne.emplace_back(level);
      table.levelName_StoryOne.push_back("Level " + std::to_string(i));
      table.levelObjectives_StoryOne.push_back("Objective " + std::to_string(i));
      // The values differ from row to row so that a wrong index shows: level 2 pays 500 + 200 =
      // 700 and costs 3 + 8 = 11.
      table.levelCash_StoryOne.push_back(500 + 100 * i);
      table.energyCostOfLevel_StoryOne.push_back(3 + 4 * i);  // 3, 7, 11, 15, 19
    }
    // Mode 1 is the campaign. With energy purchased, PlayLevel() goes ahead whatever the energy
    // count is; a test about energy has to overwrite this.
    Prefs::SetMode(1);
    Prefs::SetEnergyPurchased(Prefs::Yes);
    screen->SetActive(true);
  }
  GameObject* Level(int i) const { return select->levelsOfStoryOne[static_cast<std::size_t>(i)].get(); }
  GameObject* Part(int level, int child) const {
    return Level(level)->transform().children()[static_cast<std::size_t>(child)]->gameObject();
  }
  // Gives the highest index among the active pages, or -1 when none is active.
  int ShownPage() const {
    int shown = -1;
    for (std::size_t i = 0; i < select->levelsPage.size(); ++i)
      if (select->levelsPage[i]->activeSelf()) shown = static_cast<int>(i);
    return shown;
  }

  // Members are initialised in the order declared, so the menu fixture exists before the loading
  // screen object is made.
  testing::MenuFixture menus;
  GameObject* loadingScreen = testing::MakeObject("Loading");
  LevelSelect* select = nullptr;
  LevelObjective* objective = nullptr;
};

// SetUp() has already opened the screen, so these are the effects of opening alone. Labels count
// from 1 while indices count from 0.
TEST_F(LevelSelectTest, OpeningNumbersEveryLevelAndLeavesNoneLocked) {
  EXPECT_EQ(menus.navigator->activeMenu, MenuNames::LEVEL_SELECTION);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Part(i, 0)->GetComponent<Text>()->text, std::to_string(i + 1));
    EXPECT_FALSE(Part(i, 1)->activeSelf()) << "every story level is open";
    EXPECT_TRUE(Level(i)->GetComponent<Button>()->IsInteractable());
  }
}

TEST_F(LevelSelectTest, PagesStopAtBothEnds) {
  struct Step {
    bool next;
    int page;
  };
  // Each step starts from the page the previous one left. The first step back at page 0, and the
  // third step forward at page 2, must stay put rather than wrap round.
  const std::vector<Step> steps = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
  for (const Step& step : steps) {
    step.next ? select->NextButton() : select->PreviousButton();
    EXPECT_EQ(ShownPage(), step.page);
  }
}

TEST_F(LevelSelectTest, TappingALevelInTheCampaignMarksItAndShowsItsObjective) {
  select->LoadLevel(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Part(i, 2)->activeSelf(), i == 2) << "selection marker of level " << i;
  EXPECT_EQ(select->levelCounter(), 2);
  EXPECT_EQ(objective->missionCounterText->text, "MISSION NO. Level 2");
  EXPECT_EQ(objective->expText->text, "Exp +150");
  EXPECT_EQ(objective->levelCashText->text, "Reward 700");
  EXPECT_EQ(objective->energyCost->text, "11");
}

// The second story has two levels here: its screen shows two buttons, a tap
// shows the story's own level, and play stores and loads it, leaving the
// campaign's level as it was.
TEST_F(LevelSelectTest, TheSecondStoryShowsItsOwnLevelsAndPlaysThemInItsScene) {
  GameData& table = menus.navigator->table;
  table.levelName_StoryTwo = {"Harbour", "Lighthouse"};
  table.levelObjectives_StoryTwo = {"Guard the harbour.", "Reach the lighthouse."};
  table.levelCash_StoryTwo = {800, 1000};
  table.energyCostOfLevel_StoryTwo = {2, 9};
  // Stores 3 as the campaign's level, so that the later check can tell that playing the second
  // story left it alone.
  select->LoadLevel(3);
  select->PlayLevel();
  Prefs::SetMode(2);
  // The mode is picked up on opening, so the screen is hidden and shown to switch stories.
  select->gameObject()->SetActive(false);
  select->gameObject()->SetActive(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Level(i)->activeSelf(), i < 2) << "level button " << i;
  EXPECT_EQ(select->levelCounter(), 0) << "the campaign's level 3 is none of the second story's";
  select->LoadLevel(1);
  EXPECT_TRUE(Part(1, 2)->activeSelf());
  EXPECT_EQ(objective->missionCounterText->text, "MISSION NO. Lighthouse");
  EXPECT_EQ(objective->levelCashText->text, "Reward 1000");
  EXPECT_EQ(objective->energyCost->text, "9");
  select->PlayLevel();
  EXPECT_EQ(Prefs::GetCurrentLevelOfStoryTwo(), 1);
  EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), 3);
  EXPECT_EQ(select->levelToLoad(), "StoryTwo_Levels");

  select->LoadLevel(3);  // hidden: a tap cannot reach it
  EXPECT_EQ(select->levelCounter(), 1);
  Prefs::SetMode(1);
  select->gameObject()->SetActive(false);
  select->gameObject()->SetActive(true);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Level(i)->activeSelf()) << "the campaign shows all its levels again";
}

// Pages whose level buttons are all beyond the story's levels are not turned to.
TEST_F(LevelSelectTest, PagesStopAtTheLastThatHoldsALevelOfTheStory) {
  // Puts buttons 0 and 1 on the first page, 2 and 3 on the second and 4 on the third. A story of
  // three levels uses buttons 0 to 2, so its last page is index 1.
  for (int i = 0; i < 5; ++i)
    Level(i)->transform().SetParent(&select->levelsPage[static_cast<std::size_t>(i < 2 ? 0 : (i < 4 ? 1 : 2))]->transform());
  GameData& table = menus.navigator->table;
  table.levelName_StoryTwo = {"A", "B", "C"};
  table.levelObjectives_StoryTwo = {"a", "b", "c"};
  table.levelCash_StoryTwo = {1, 2, 3};
  table.energyCostOfLevel_StoryTwo = {1, 1, 1};
  select->NextButton();
  select->NextButton();
  EXPECT_EQ(ShownPage(), 2);
  Prefs::SetMode(2);
  select->gameObject()->SetActive(false);
  select->gameObject()->SetActive(true);
  // Reopening goes back to the first page, not to the nearest page that still holds a level.
  EXPECT_EQ(ShownPage(), 0) << "the page shown holds none of the second story's levels";
  select->NextButton();
  select->NextButton();
  EXPECT_EQ(ShownPage(), 1);
}

TEST_F(LevelSelectTest, ALevelBeyondTheButtonsOrTheTableIsRefusedWithoutReadingPastThem) {
  // With five buttons the valid indices are 0 to 4, so 5 and -1 are the nearest values outside.
  // The earlier choice, level 0, is kept.
  select->LoadLevel(5);
  select->LoadLevel(-1);
  EXPECT_EQ(select->levelCounter(), 0);
  // Without a table row the mission text falls back to the index plus one, 9 giving 10, and the
  // reward is left without a number.
  objective->SetObjectiveIndex(9);
  EXPECT_EQ(objective->missionCounterText->text, "MISSION NO. 10");
  EXPECT_EQ(objective->levelCashText->text, "Reward ");
}

TEST_F(LevelSelectTest, PlayChecksEnergyOnlyWithoutUnlimitedEnergy) {
  struct Case {
    int unlimited;
    int energy;
    int level;  // costs 3 + 4 * level
    bool loads;
  };
  // Energy equal to the cost is enough: level 2 costs 11, so 11 loads and 10 does not. The first
  // case has no energy against a cost of 19 and loads because energy is unlimited.
  const std::vector<Case> cases = {
      {Prefs::Yes, 0, 4, true}, {0, 10, 1, true}, {0, 11, 2, true},
      {0, 10, 2, false},        {0, 0, 0, false}, {1, 2, 0, false},  // only 3 means unlimited
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("energy " + std::to_string(c.energy) + ", level " + std::to_string(c.level));
    Prefs::SetEnergyPurchased(c.unlimited);
    Prefs::SetEnergy(c.energy);
    // The cases share one fixture, so what the previous case showed is wiped first; otherwise a
    // refused case could still see the loading screen of the one before.
    loadingScreen->SetActive(false);
    menus.navigator->subMenusShown.clear();
    menus.navigator->infoPanel->infoText->SetText("");
    select->LoadLevel(c.level);
    select->PlayLevel();
    // The chosen level is stored even when the energy check then refuses to load it.
    EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), c.level);
    EXPECT_EQ(loadingScreen->activeSelf(), c.loads);
    EXPECT_EQ(menus.navigator->InfoShown(), c.loads ? "" : LevelSelect::kNotEnoughEnergy);
    EXPECT_EQ(Prefs::GetEnergy(), c.energy) << "playing spends no energy";
  }
}

// Level 0 counts as chosen from the start, so play needs no earlier LoadLevel(). The loading popup
// must be the one submenu shown.
TEST_F(LevelSelectTest, PlayWithoutATapPlaysTheFirstLevel) {
  select->PlayLevel();
  EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), 0);
  EXPECT_EQ(select->levelToLoad(), "StoryOne_Levels");
  EXPECT_EQ(menus.navigator->subMenusShown, std::vector<SubMenuNames>{SubMenuNames::LOADING});
}

class ModeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modes = GameObject::Create("ModeSelection")->AddComponent<ModeSelectionMenuManager>();
    modes->canvasHandler = menus.navigator;
    modes->loading.loadingScreen = loadingScreen;
    loadingScreen->SetActive(false);
    // Index 0 is the unmarked sprite and index 1 the marked one; Marked() relies on the path of
    // the second.
    for (auto* sprites : {&modes->campaignModeButtons, &modes->pvpModeButtons, &modes->defendModeButtons,
                          &modes->zombieModeButtons}) {
      sprites->push_back(Asset<Sprite>("off.png", std::make_shared<Sprite>()));
      sprites->push_back(Asset<Sprite>("on.png", std::make_shared<Sprite>()));
    }
    modes->campaignButton = testing::MakeImage("Campaign");
    modes->pvpButton = testing::MakeImage("Pvp");
    modes->defendModeButton = testing::MakeImage("Defend");
    modes->zombieButton = testing::MakeImage("Zombie");
  }
  // One digit for each button in the order campaign, pvp, defend, zombie, so "0100" means that pvp
  // alone is marked.
  std::string Marked() const {
    std::string marked;
    for (Image* image : {modes->campaignButton.get(), modes->pvpButton.get(), modes->defendModeButton.get(),
                         modes->zombieButton.get()})
      marked += image->sprite.path() == "on.png" ? "1" : "0";
    return marked;
  }

  testing::MenuFixture menus;
  GameObject* loadingScreen = testing::MakeObject("Loading");
  ModeSelectionMenuManager* modes = nullptr;
};

TEST_F(ModeSelectionTest, TheFirstShowingPreselectsTheCampaign) {
  // A different mode is stored first, to show that the preselection overwrites it rather than
  // keeping the player's last choice.
  Prefs::SetMode(4);
  menus.Frames(1);
  EXPECT_EQ(Prefs::GetMode(), 1);
  EXPECT_EQ(Marked(), "1000");
}

TEST_F(ModeSelectionTest, EachModeIsStoredAndMarkedAndNextGoesWhereItLeads) {
  struct Case {
    int index;
    int stored;
    const char* marked;
    bool levelSelection;
    bool loads;
  };
  // Modes 1 and 2 share the campaign button and lead to level selection, while 3 to 5 load at
  // once. Indices 0 and 6 are ignored, so they expect the 5 left by the case before them; the
  // order of the rows matters.
  const std::vector<Case> cases = {
      {1, 1, "1000", true, false}, {2, 2, "1000", true, false}, {3, 3, "0100", false, true},
      {4, 4, "0010", false, true}, {5, 5, "0001", false, true}, {0, 5, "0001", false, true},
      {6, 5, "0001", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode button " + std::to_string(c.index));
    menus.navigator->menusShown.clear();
    loadingScreen->SetActive(false);
    modes->OnClick_SelectMode(c.index);
    EXPECT_EQ(Prefs::GetMode(), c.stored);
    EXPECT_EQ(Marked(), c.marked);
    modes->OnClick_Next();
    EXPECT_EQ(menus.navigator->menusShown.size(), c.levelSelection ? 1u : 0u);
    EXPECT_EQ(loadingScreen->activeSelf(), c.loads);
  }
}

TEST_F(ModeSelectionTest, NextWithAStoredModeOutsideTheFiveDoesNothing) {
  // The value is written straight to the preferences because OnClick_SelectMode() would not store
  // it.
  Prefs::SetMode(9);
  modes->OnClick_Next();
  EXPECT_TRUE(menus.navigator->menusShown.empty());
  EXPECT_FALSE(loadingScreen->activeSelf());
}

}  // namespace
}  // namespace torvu
