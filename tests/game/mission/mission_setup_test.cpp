// Setting a mission up: which level the loader wakes, what the objective
// screen shows and when its play button comes, who is spawned in what order,
// and the scenery patch of each level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/log_capture.h"
#include "game/mission/companion_ins.h"
#include "game/mission/env_patch_loader.h"
#include "game/mission/level_loader.h"
#include "game/mission/mission_setup_fixture.h"
#include "game/services/analytics_event_script.h"
#include "packages/character/character_input.h"
#include "packages/character/shooter.h"
#include "packages/character/third_person_camera.h"
#include "packages/minimap/mini_map.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// ---- Level choice -------------------------------------------------------

GameObject* LevelObject(const std::string& name) {
  GameObject* level = GameObject::Create(name);
  // Put to sleep at once, so a level found active later can only have been woken by the loader
  // under test.
  level->SetActive(false);
  return level;
}

// Holds a sleeping loader with four story levels and one level for each of three other modes. A
// test sets the preferences and the loader's switches first and calls Start() last, because the
// loader makes its choice on waking.
class LevelChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Switched off before the component is added, so the loader cannot run while its level lists
    // are still empty. Start() switches it on.
    loaderObject->SetActive(false);
    loader = loaderObject->AddComponent<LevelLoader>();
    // Story levels are named from zero, so levels[2] is "Story2", the third level of the story.
    for (int i = 0; i < 4; ++i) loader->levels.emplace_back(Level("Story" + std::to_string(i)));
    loader->teamBattle = Level("TeamBattle");
    loader->defendTheBase = Level("DefendTheBase");
    loader->zombieMode = Level("Zombie");
  }
  static GameObject* Level(const std::string& name) {
    GameObject* level = GameObject::Create(name);
    level->SetActive(false);
    return level;
  }
  // Wakes the loader and returns the names of the levels then active.
  std::vector<std::string> Start() {
    loaderObject->SetActive(true);
    mission.Frames(1);
    std::vector<std::string> active;
    // Looks through the whole world rather than the loader's own lists, so a wrongly woken level
    // shows up as an extra name. The world also holds the fixture's objects, hence the filter:
    // root objects only, with a level's name. A search with rfind from position 0 can match only
    // at the start of the name.
    for (GameObject* object : mission.sound.engine.world().objects())
      if (object->activeSelf() && object != loaderObject && !object->transform().parent() &&
          (object->name.rfind("Story", 0) == 0 || object->name == "TeamBattle" || object->name == "DefendTheBase" ||
           object->name == "Zombie"))
        active.push_back(object->name);
    return active;
  }

  // Must stay above loaderObject: members are built in the order they are declared, and the
  // initialiser below already creates an object in the scene.
  testing::MissionSetupFixture mission;
  GameObject* loaderObject = GameObject::Create("LevelLoader");
  LevelLoader* loader = nullptr;
};

TEST(LevelChoiceByMode, EachModeWakesItsOwnLevelOnly) {
  struct Case {
    int mode, storyLevel;
    std::vector<std::string> woken;
    const char* logged;  // the analytics event with its level index
  };
  // The stored story level counts from zero and the logged index from one: stored 3 wakes "Story3"
  // and logs index 4. The other modes have a single level and log index 1, even with a story level
  // of 2 stored.
  const std::vector<Case> cases = {{1, 0, {"Story0"}, "level_startlevel_index1"},
                                   {1, 3, {"Story3"}, "level_startlevel_index4"},
                                   {3, 2, {"TeamBattle"}, "pvp_city_startlevel_index1"},
                                   {4, 2, {"DefendTheBase"}, "defend_the_base_startlevel_index1"},
                                   {5, 0, {"Zombie"}, "zombie_rush_startlevel_index1"}};
  for (const Case& c : cases) {
    testing::MissionSetupFixture scene;  // a fresh scene each time
    // Made anew for each case, so that the count of start events below covers this case alone.
    testing::LogCapture log;
    // In the scene before the loader wakes, since the start event goes out during the waking.
    GameObject::Create("Analytics")->AddComponent<AnalyticsEventScript>();
    GameObject* holder = GameObject::Create("LevelLoader");
    holder->SetActive(false);
    auto* each = holder->AddComponent<LevelLoader>();
    // The order of the names below is relied on: places 0 to 3 are the story levels, 4 to 6 the
    // levels of the other modes.
    std::vector<GameObject*> levels;
    for (const char* name : {"Story0", "Story1", "Story2", "Story3", "TeamBattle", "DefendTheBase", "Zombie"})
      levels.push_back(LevelObject(name));
    for (int i = 0; i < 4; ++i) each->levels.emplace_back(levels[static_cast<std::size_t>(i)]);
    each->teamBattle = levels[4];
    each->defendTheBase = levels[5];
    each->zombieMode = levels[6];
    // Both preferences are written before the holder is switched on; a later change would come
    // after the loader has chosen.
    Prefs::SetMode(c.mode);
    Prefs::SetCurrentLevelOfStoryOne(c.storyLevel);
    holder->SetActive(true);
    scene.Frames(1);
    std::vector<std::string> woken;
    // Collects every level that is awake, so the comparison fails on a second woken level as well
    // as on a missing one.
    for (GameObject* level : levels)
      if (level->activeSelf()) woken.push_back(level->name);
    EXPECT_EQ(woken, c.woken) << "mode " << c.mode;
    // Zero means the loader stored no way back to a menu. A choice that cannot be played leaves
    // LevelSelection here instead.
    EXPECT_EQ(Prefs::GetNext(), 0) << "mode " << c.mode;
    // Exactly one start event of any kind; the check after it then settles that it is the right
    // one.
    EXPECT_EQ(log.Count(LogLevel::Debug, "_start"), 1) << "mode " << c.mode;
    EXPECT_TRUE(log.Has(LogLevel::Debug, c.logged)) << "mode " << c.mode;
  }
}

// The switch overrules the stored mode: mode 4 alone would wake "DefendTheBase". The level number
// to test counts from one, unlike the stored story level, so 3 means levels[2], "Story2".
TEST_F(LevelChoice, TheTestingSwitchPlaysItsLevelWhateverTheModeAndLogsNoStart) {
  testing::LogCapture log;
  GameObject::Create("Analytics")->AddComponent<AnalyticsEventScript>();
  Prefs::SetMode(4);
  loader->testingGame = true;
  loader->levelNumber = 3;
  EXPECT_EQ(Start(), std::vector<std::string>{"Story2"});
  // Searches for the part the start events of all modes share, so no mode's event can slip
  // through.
  EXPECT_FALSE(log.Mentions("_start"));
}

// What the scene cannot play leads back to level selection, behind the
// loading screen, with the reason in the log; nothing is woken.
TEST(LevelChoiceByMode, AStoredChoiceTheSceneDoesNotHoldLeadsBackToLevelSelection) {
  // One choice that cannot be played, and the words the error must contain. The level number
  // matters only where testing is true.
  struct Case {
    const char* what;
    int mode, storyLevel;
    bool testing;
    int levelNumber;
    const char* logged;
  };
  // The scene has three story places and only the first is filled. Story level 2 is inside the
  // list but empty, 9 is past its end and -1 before its start. Testing level 12 would be place 11,
  // also past the end.
  const std::vector<Case> cases = {
      {"a story level of the other scene", 1, 2, false, 1, "no story level 2"},
      {"a story level past the scene's list", 1, 9, false, 1, "no story level 9"},
      {"a negative story level", 1, -1, false, 1, "no story level -1"},
      {"the second story", 2, 0, false, 1, "no level for mode 2"},
      {"an unknown mode", 7, 0, false, 1, "no level for mode 7"},
      {"a testing level that is not there", 1, 0, true, 12, "no level 12 to test"},
  };
  for (const Case& c : cases) {
    testing::MissionSetupFixture scene;
    testing::LogCapture log;
    GameObject* holder = GameObject::Create("LevelLoader");
    holder->SetActive(false);
    auto* each = holder->AddComponent<LevelLoader>();
    GameObject* story0 = LevelObject("Story0");
    // The empty places are kept in the list on purpose: they make an index that is in range and
    // still has no level behind it.
    each->levels = {story0, nullptr, nullptr};
    each->testingGame = c.testing;
    each->levelNumber = c.levelNumber;
    Prefs::SetMode(c.mode);
    Prefs::SetCurrentLevelOfStoryOne(c.storyLevel);
    // Cleared first, so that the value read afterwards must have been stored by the loader in this
    // case.
    Prefs::SetNext(0);
    holder->SetActive(true);
    scene.Frames(1);
    // The one level that does exist must stay asleep: the loader does not fall back to it when the
    // choice fails.
    EXPECT_FALSE(story0->activeSelf()) << c.what;
    EXPECT_EQ(Prefs::GetNext(), Constants::Next::LevelSelection) << c.what;
    EXPECT_TRUE(scene.hud->loading.loadingScreen->activeSelf()) << c.what;
    EXPECT_TRUE(log.Has(LogLevel::Error, c.logged)) << c.what;
    EXPECT_EQ(scene.hud->SceneToLoad(), "Menus") << c.what;
  }
}

// ---- The objective screen ----------------------------------------------

TEST(ObjectiveScreen, AStoryLevelWithoutCutSceneShowsItsTextsSpawnsAndOffersPlay) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(1);
  // Counts from zero while the texts count from one, so stored level 2 reads "Objective 3" and
  // "Hint 3".
  Prefs::SetCurrentLevelOfStoryOne(2);
  Time::SetTimeScale(0);  // left frozen by the screen before
  // Switching the level on sets off everything checked below. No frame is stepped in between, so
  // the screen, the texts and the spawn must all be done within this call.
  mission.AddLevel()->gameObject()->SetActive(true);
  EXPECT_TRUE(mission.objectiveScreen->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(mission.objectiveText->text, "Objective 3");
  EXPECT_EQ(mission.hintText->text, "Hint 3");
  EXPECT_TRUE(mission.playButton->activeSelf());
  // Without a cut scene the player is there before play is pressed, behind the objective screen.
  EXPECT_NE(mission.spawner->currentPlayer.get(), nullptr);
}

// The second story has a stored level of its own, and its zero reads the first text of its own
// list.
TEST(ObjectiveScreen, TheSecondStoryReadsItsOwnTexts) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(2);
  Prefs::SetCurrentLevelOfStoryTwo(0);
  mission.AddLevel()->gameObject()->SetActive(true);
  EXPECT_EQ(mission.objectiveText->text, "Second 1");
  EXPECT_EQ(mission.hintText->text, "Second hint 1");
}

// Mode 3 has no objective screen, and waking the level spawns nobody. Tests of the spawner rely on
// this: they set mode 3 and call SpawnPlayer() themselves, so the list of spawned objects holds
// only what that call made.
TEST(ObjectiveScreen, TeamBattleShowsNothingAndSpawnsNoOne) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(3);
  mission.AddLevel()->gameObject()->SetActive(true);
  EXPECT_FALSE(mission.objective->campaignObjectiveMenu->activeSelf());
  EXPECT_FALSE(mission.playButton->activeSelf());
  EXPECT_EQ(mission.spawner->currentPlayer.get(), nullptr);
  EXPECT_TRUE(mission.Spawned().empty());
}

TEST(ObjectiveScreen, ASkippableCutSceneOffersPlayAfterItsTimeAndSpawnsOnlyOnPlay) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(1);
  Prefs::SetCurrentLevelOfStoryOne(0);
  LevelManager* level = mission.AddLevel();
  level->haveCutScene = true;
  level->cutSceneSkipTime = 4;
  GameObject* cutScene = testing::MissionSetupFixture::Child(level->gameObject(), "CutScene", true);
  level->cutSceneObjects.emplace_back(cutScene);
  // Starts out true so that the check after play also fails if the start event is never raised.
  bool spawnedAtStart = true;
  // Listens before the level wakes and notes whether a player exists at the moment of the event,
  // which is the only way to see the order of event and spawn afterwards.
  HudMenuManager::onGameStart().Add([&] { spawnedAtStart = mission.spawner->currentPlayer.get() != nullptr; });
  level->gameObject()->SetActive(true);

  // Just short of the 4 seconds of skip time. The next step brings the total to 4.1, just past it,
  // so the button must appear between the two.
  mission.Seconds(3.9);
  EXPECT_FALSE(mission.playButton->activeSelf());
  EXPECT_TRUE(mission.Spawned().empty());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.playButton->activeSelf());
  // Offering play does not end the cut scene; it runs on until the button is pressed.
  EXPECT_TRUE(cutScene->activeSelf());

  // Pressing play raises the start event, spawns the player and clears away both the cut scene and
  // the objective screen.
  mission.objective->OnClick_PlayButton();
  EXPECT_FALSE(spawnedAtStart);  // the start event came first
  EXPECT_NE(mission.spawner->currentPlayer.get(), nullptr);
  EXPECT_FALSE(cutScene->activeSelf());
  EXPECT_FALSE(mission.objectiveScreen->activeSelf());
  EXPECT_TRUE(Constants::isGameStarted);
}

// One second runs, five pass frozen, then 1.1 more run. Only 2.1 seconds count towards the skip
// time of 2, so the button must be missing after the freeze and present at the end. Counting
// frozen time would show it too early.
TEST(ObjectiveScreen, TheCutSceneTimeDoesNotRunWhileTheGameIsFrozen) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(1);
  LevelManager* level = mission.AddLevel();
  level->haveCutScene = true;
  level->cutSceneSkipTime = 2;
  level->gameObject()->SetActive(true);
  mission.Seconds(1);
  Time::SetTimeScale(0);
  mission.Seconds(5);
  EXPECT_FALSE(mission.playButton->activeSelf());
  Time::SetTimeScale(1);
  mission.Seconds(1.1);
  EXPECT_TRUE(mission.playButton->activeSelf());
}

// No length of waiting brings the button or the player when the cut scene must be watched; the 10
// seconds stand for a long wait.
TEST(ObjectiveScreen, ACutSceneThatMustBeWatchedLeavesTheButtonToTheCutScene) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(1);
  LevelManager* level = mission.AddLevel();
  level->haveCutScene = true;
  level->mustWatch = true;
  level->gameObject()->SetActive(true);
  mission.Seconds(10);
  EXPECT_FALSE(mission.playButton->activeSelf());
  EXPECT_TRUE(mission.Spawned().empty());
}

// Shown again (the respawn menu), a level without a cut scene brings in
// another player and camera.
TEST(ObjectiveScreen, ShownAgainItHidesPlayUntilTheLevelAllowsAndSpawnsAgain) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(1);
  mission.AddLevel()->gameObject()->SetActive(true);
  // The player came in when the level woke, so this press adds nobody. That is why the list below
  // has four entries and not six.
  mission.objective->OnClick_PlayButton();
  mission.Frames(1);
  mission.hud->ShowRespawnMenu();
  EXPECT_TRUE(mission.playButton->activeSelf());
  // Two rounds of camera then player: the first from waking the level, the second from the respawn
  // menu.
  const std::vector<std::string> twice = {"CameraWarriorWithHorse(Clone)", "WarriorWithoutHorse_1(Clone)",
                                          "CameraWarriorWithHorse(Clone)", "WarriorWithoutHorse_1(Clone)"};
  EXPECT_EQ(mission.Spawned(), twice);
}

// ---- Spawning ----------------------------------------------------------

TEST(Spawning, OnFootTheCompanionsComeFirstThenThePlayer) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(3);  // no objective screen: the spawn is called by hand
  // An index from zero, while the prefab names count from one: character 1 is
  // "WarriorWithoutHorse_2".
  Prefs::SetCurrentlySelectedCharacter(1);
  LevelManager* level = mission.AddLevel();
  level->companionInsPosition = {mission.Point(level, "C1", {1, 0, 0}), mission.Point(level, "C2", {2, 0, 0})};
  // Given although the level is on foot, to show that the spawner passes over them there.
  level->horseInsPositions = {mission.Point(level, "H1", {8, 0, 0})};  // no loose horses on foot
  level->gameObject()->SetActive(true);
  mission.spawner->SpawnPlayer();
  // The camera comes before everyone. Two companion points give two companions, and the player
  // comes last.
  const std::vector<std::string> order = {"CameraWarriorWithHorse(Clone)", "Companion_1(Clone)", "Companion_1(Clone)",
                                          "WarriorWithoutHorse_2(Clone)"};
  EXPECT_EQ(mission.Spawned(), order);
  EXPECT_EQ(mission.spawner->currentCharacterIndex, 1);
  GameObject* player = mission.spawner->currentPlayer.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name, "WarriorWithoutHorse_2(Clone)");
  EXPECT_NEAR(Vector3::Distance(player->transform().position(), {4, 0, -2}), 0, 1e-4);
}

TEST(Spawning, MountedThePlayerComesFirstOnItsHorseThenCompanionsThenLooseHorses) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(3);
  Prefs::SetCurrentlySelectedCharacter(0);
  // The type of the level decides both the prefab the player gets and the order of the spawning.
  LevelManager* level = mission.AddLevel(LevelType::WarriorWithHorse);
  level->companionInsPosition = {mission.Point(level, "C1", {1, 0, 0})};
  level->horseInsPositions = {mission.Point(level, "H1", {8, 0, 0}), mission.Point(level, "H2", {12, 0, 0})};
  level->gameObject()->SetActive(true);
  mission.spawner->SpawnPlayer();
  // The player now comes straight after the camera, followed by one companion for the one point
  // and two loose horses for the two horse points.
  const std::vector<std::string> order = {"CameraWarriorWithHorse(Clone)", "WarriorWithHorse_1(Clone)",
                                          "Companion_1(Clone)", "Horse_1(Clone)", "Horse_1(Clone)"};
  EXPECT_EQ(mission.Spawned(), order);
  // The character the controls and the camera follow is the rider, on its own horse.
  GameObject* rider = mission.spawner->currentPlayer.get();
  ASSERT_NE(rider, nullptr);
  EXPECT_TRUE(rider->CompareTag("Player"));
  Horse* horse = Horse::RiddenBy(*rider);
  ASSERT_NE(horse, nullptr);
  // The horse component sits on the root of the player's own prefab, so the name tells the rider's
  // horse from the loose ones, which are called "Horse_1(Clone)".
  EXPECT_EQ(horse->gameObject()->name, "WarriorWithHorse_1(Clone)");
}

// A stored index outside the table is brought to its nearest end: 7 plays as the last character on
// foot, -3 as the first. The mission goes on with an error in the log.
TEST(Spawning, AStoredCharacterTheTableDoesNotOfferPlaysAsTheNearestAndSaysSo) {
  struct Case {
    int stored;
    const char* played;
  };
  for (const Case& c : {Case{7, "WarriorWithoutHorse_2(Clone)"}, Case{-3, "WarriorWithoutHorse_1(Clone)"}}) {
    testing::MissionSetupFixture mission;
    testing::LogCapture log;
    Prefs::SetMode(3);
    Prefs::SetCurrentlySelectedCharacter(c.stored);
    mission.AddLevel()->gameObject()->SetActive(true);
    mission.spawner->SpawnPlayer();
    ASSERT_NE(mission.spawner->currentPlayer.get(), nullptr) << c.stored;
    EXPECT_EQ(mission.spawner->currentPlayer->name, c.played);
    EXPECT_TRUE(log.Has(LogLevel::Error, "stored character " + std::to_string(c.stored))) << c.stored;
    // Only the spawn is corrected. Writing the nearest index back would lose the player's choice.
    EXPECT_EQ(Prefs::GetCurrentlySelectedCharacter(), c.stored);  // the stored choice is left alone
  }
}

TEST(Spawning, ATableWithoutCharactersSpawnsNoPlayerAndSaysSo) {
  testing::MissionSetupFixture mission;
  testing::LogCapture log;
  // Only the list for levels on foot is emptied, which is the one this level draws from. It must
  // happen before the spawn, when the table is read.
  mission.table->warriorWithoutHorse.clear();
  Prefs::SetMode(3);
  mission.AddLevel()->gameObject()->SetActive(true);
  mission.spawner->SpawnPlayer();
  EXPECT_EQ(mission.spawner->currentPlayer.get(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no character templates"));
}

TEST(Spawning, TheCameraFollowsThePlayerAndTheMapShowsWhenTheLevelWantsIt) {
  testing::MissionSetupFixture mission;
  Prefs::SetMode(3);
  // Starts hidden, so finding it shown later proves that the level's wish for a map was acted on.
  GameObject* mapObject = testing::MissionSetupFixture::Child(mission.hud->gameObject(), "MiniMap", false);
  auto* map = mapObject->AddComponent<MiniMap>();
  mission.hud->miniMap = map;
  LevelManager* level = mission.AddLevel();
  level->useMinimap = true;
  level->gameObject()->SetActive(true);
  mission.spawner->SpawnPlayer();
  EXPECT_TRUE(mapObject->activeSelf());
  EXPECT_EQ(map->target.get(), mission.spawner->currentPlayer.get());
  // Searches below the camera object and takes in inactive children too, so the follower is found
  // whatever its state.
  auto* follow = mission.spawner->currentMainCamera->GetComponentInChildren<ThirdPersonCamera>(true);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), mission.spawner->currentPlayer.get());
  // The player walks and aims by that camera's view.
  EXPECT_EQ(mission.spawner->currentPlayer->GetComponent<CharacterInput>()->view.get(), mission.spawner->currentMainCamera.get());
  // Walking and aiming each hold a view of their own, so both are checked; they would part if only
  // one were set at the spawn.
  EXPECT_EQ(mission.spawner->currentPlayer->GetComponent<Shooter>()->aimView.get(), mission.spawner->currentMainCamera.get());
}

// ---- Scenery patches and the one-shot companion --------------------------

TEST(ScenePatches, EachLevelNumberShowsItsPatchAndNumbersOutsideChangeNothing) {
  testing::MissionSetupFixture mission;
  auto* loader = GameObject::Create("Patches")->AddComponent<EnvPatchLoader>();
  for (int i = 0; i < 7; ++i) loader->patches.emplace_back(GameObject::Create("Patch" + std::to_string(i)));
  // Entry number - 1 is the patch for that level number. Levels 3 and 4 share patch 2, levels 8
  // and 9 use patch 5, level 10 goes back to patch 4, and levels 14 to 20 run through patches 0 to
  // 6 in order.
  const int expected[] = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4, 6, 6, 6, 0, 1, 2, 3, 4, 5, 6};
  for (int number = 1; number <= 20; ++number) {
    // The loader is reused for all twenty numbers, so each call must also hide the patch shown by
    // the one before. The inner loop checks all seven patches for that reason.
    loader->DecidePatch(number);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(loader->patches[static_cast<std::size_t>(i)]->activeSelf(), i == expected[number - 1])
          << "level " << number << ", patch " << i;
  }
  // 0 and 21 lie just outside either end of the known levels. Patch 2 is shown first, so "nothing
  // changed" can be told from both "all hidden" and "another patch shown".
  for (int outside : {0, 21, -3}) {
    loader->LoadPatch(2);
    loader->DecidePatch(outside);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(loader->patches[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << "level " << outside;
  }
}

TEST(ScenePatches, APatchThatIsNotThereHidesAllAndIsLogged) {
  testing::MissionSetupFixture mission;
  testing::LogCapture log;
  auto* loader = GameObject::Create("Patches")->AddComponent<EnvPatchLoader>();
  // Place 1 is inside the list but empty, so a check of the index alone would not catch it.
  loader->patches = {GameObject::Create("Patch0"), nullptr};
  loader->LoadPatch(1);
  // The old patch is hidden even though no new one can take its place.
  EXPECT_FALSE(loader->patches[0]->activeSelf());
  EXPECT_TRUE(log.Has(LogLevel::Error, "no patch 1"));
}

TEST(OneShotCompanion, ComesWhereTheSpawnerStandsOnceAndTheSpawnerGoes) {
  testing::MissionSetupFixture mission;
  GameObject* spot = GameObject::Create("CompanionSpot");
  spot->transform().SetPosition({3, 0, 5});
  auto* spawner = spot->AddComponent<CompanionIns>();
  std::string error;
  // The reason for a failed load is kept, so the assertion below can print it instead of failing
  // on a bare null.
  spawner->companions2 = {Assets::Load<Prefab>("prefabs/companions/Companion_2.json", &error)};
  ASSERT_TRUE(spawner->companions2[0]) << error;
  spawner->InstantiateCompanion();
  // The spawner switches its own object off once the companion is out.
  EXPECT_FALSE(spot->activeSelf());
  // Compares the whole list: one companion and nothing else, without a player or a camera.
  ASSERT_EQ(mission.Spawned(), std::vector<std::string>{"Companion_2(Clone)"});
  GameObject* companion = GameObject::Find("Companion_2(Clone)");
  ASSERT_NE(companion, nullptr);
  EXPECT_NEAR(Vector3::Distance(companion->transform().position(), {3, 0, 5}), 0, 1e-4);
}

}  // namespace
}  // namespace torvu
