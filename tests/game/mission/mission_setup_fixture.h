/*
 * Builds the HUD and its panels under one inactive root, connects them by hand and switches the
 * root on last, so that the components wake with their references in place. Tests reach the parts
 * through the raw pointers, add what a level needs with AddLevel and Point, and move game time on
 * with Frames or Seconds. Constants, the time scale and the data folder are set before the HUD is
 * built and reset in the destructor.
 */
#pragma once
// A gameplay scene in small: the HUD controller with its objective screen,
// spawner, clock and result panel, over an engine with a sound player, a
// fresh preference store and the game's own templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_manager.h"
#include "game/mission/level_objective_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "game/mission/time_menu_manager.h"
#include "game/sound_fixture.h"

namespace torvu::testing {

inline constexpr double kFrame = 1.0 / 60;

struct MissionSetupFixture {
  TempFolder folder;  // outlives the engine, which stores at quit
  // Holds the engine that Frames steps. The object and component pointers below are borrowed from
  // its world and must not be used after it is gone.
  SoundFixture sound;
  // Borrowed from the asset given to the HUD; a test can change the game data through it after
  // construction.
  GameData* table = nullptr;
  HudMenuManager* hud = nullptr;
  GameObject* objectiveScreen = nullptr;
  LevelObjectiveMenuManager* objective = nullptr;
  GameObject* playButton = nullptr;
  Text* objectiveText = nullptr;
  Text* hintText = nullptr;
  TimeMenuManager* clock = nullptr;
  Text* clockLabel = nullptr;
  GameObject* resultScreen = nullptr;
  GameObject* controls = nullptr;
  PlayerSpawnerMenuManager* spawner = nullptr;

  MissionSetupFixture() {
    // EXPECT and not ASSERT, which cannot be used in a constructor: a failure is reported and the
    // building goes on.
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_TRUE(DataFolder::SetPath(folder.path()));
    Constants::ClearAll();
    Time::SetTimeScale(1);
    auto owned = std::make_shared<GameData>();
    table = owned.get();
    table->levelObjectives_StoryOne = {"Objective 1", "Objective 2", "Objective 3"};
    table->levelHints_StoryOne = {"Hint 1", "Hint 2", "Hint 3"};
    table->levelObjectives_StoryTwo = {"Second 1"};
    table->levelHints_StoryTwo = {"Second hint 1"};
    table->cameraWarriorWithHorse = "prefabs/cameras/CameraWarriorWithHorse.json";
    table->warriorWithoutHorse = {"prefabs/characters/WarriorWithoutHorse_1.json", "prefabs/characters/WarriorWithoutHorse_2.json"};
    table->warriorWithHorse = {"prefabs/characters/WarriorWithHorse_1.json", "prefabs/characters/WarriorWithHorse_2.json"};
    table->companions = {"prefabs/companions/Companion_1.json"};
    table->horseTemplates = {"prefabs/horses/Horse_1.json"};

    GameObject* root = GameObject::Create("Hud");
    root->SetActive(false);  // wired up before it wakes, as a scene would
    hud = root->AddComponent<HudMenuManager>();
    // The local owner ends with the constructor, so from then on the table lives through this
    // asset.
    hud->gameData = Asset<GameData>("data/Test.json", owned);
    spawner = root->AddComponent<PlayerSpawnerMenuManager>();
    spawner->hudMenu = hud;
    hud->playerSpawnerMenuManager = spawner;

    // False switches off the child itself, so it stays closed when the root wakes, until something
    // opens it. The text children are on and appear together with their parent.
    objectiveScreen = Child(root, "ObjectiveMenu", false);
    objective = objectiveScreen->AddComponent<LevelObjectiveMenuManager>();
    objective->hudMenu = hud;
    objective->campaignObjectiveMenu = Child(objectiveScreen, "Campaign", false);
    objectiveText = Child(objective->campaignObjectiveMenu.get(), "Objective", true)->AddComponent<Text>();
    hintText = Child(objective->campaignObjectiveMenu.get(), "Hint", true)->AddComponent<Text>();
    objective->objectiveText = objectiveText;
    objective->hintText = hintText;
    playButton = Child(objective->campaignObjectiveMenu.get(), "Play", false);
    objective->playButton = playButton;
    hud->levelObjectiveMenu = objectiveScreen;

    GameObject* clockPanel = Child(root, "Clock", false);
    clock = clockPanel->AddComponent<TimeMenuManager>();
    clock->hudMenu = hud;
    clockLabel = Child(clockPanel, "Label", true)->AddComponent<Text>();
    clock->timerLabel = clockLabel;
    hud->timeMenu = clock;
    // A bare object without a menu component: tests can see whether the HUD opened it, but nothing
    // in it reads or clears the ending's flags.
    resultScreen = Child(root, "GameOverMenu", false);
    hud->gameOverMenu = resultScreen;
    controls = Child(root, "PlayerControls", false);
    hud->playerControlsMenu = controls;
    hud->loading.loadingScreen = Child(root, "LoadingScreen", false);
    // Has to stay last: this wakes the HUD, and a reference set after it would be missing while it
    // wakes.
    root->SetActive(true);
  }
  // The body runs before the members are destroyed, so the engine is still alive here. The members
  // then go in reverse order, the sound fixture before the folder.
  ~MissionSetupFixture() {
    Constants::ClearAll();
    Time::SetTimeScale(1);
    DataFolder::ResetForTests();
  }

  // The switch is set before the caller adds components, so those added to an inactive child do
  // not wake until it is switched on.
  static GameObject* Child(GameObject* parent, const char* name, bool active) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    child->SetActive(active);
    return child;
  }

  // A level object with its spawn point, switched on (it registers with the HUD).
  LevelManager* AddLevel(LevelType type = LevelType::WarriorWithoutHorse, LevelMode mode = LevelMode::Timed,
                         float time = 59) {
    GameObject* object = GameObject::Create("Level");
    object->SetActive(false);
    LevelManager* level = object->AddComponent<LevelManager>();
    level->levelType = type;
    level->levelMode = mode;
    level->time = time;
    // The spawn point lies off the origin, so a character placed there can be told from one left
    // at the default position.
    GameObject* start = Child(object, "PlayerStart", true);
    start->transform().SetPosition({4, 0, -2});
    level->playerInsPos = start;
    return level;
  }
  static GameObject* Point(LevelManager* level, const char* name, Vector3 where) {
    GameObject* point = Child(level->gameObject(), name, true);
    point->transform().SetPosition(where);
    return point;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) sound.engine.Step(kFrame);
  }
  // Adding a half rounds to the nearest frame. 1.9 s is 114 frames, but the division may come out
  // just under that, and a bare cast would then run 113.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // The copies of templates in the world, in the order they were made.
  std::vector<std::string> Spawned() {
    std::vector<std::string> names;
    // Counts only root objects, so a copy that was parented to something is left out.
    for (GameObject* object : sound.engine.world().objects())
      if (!object->transform().parent() && object->name.find("(Clone)") != std::string::npos)
        names.push_back(object->name);
    return names;
  }
};

}  // namespace torvu::testing
