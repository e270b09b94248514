// A story mission's enemy list: who registers, what a kill counts, and the
// endings the last kill and the deaths of companions and the player bring.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/waves/enemy_manager.h"
#include "game/waves/mini_map_activator.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"
#include "packages/minimap/mini_map_item.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using testing::MissionFixture;

// Gives the tests a story mission with two enemies registered by hand and a count of how often the
// enemy-dead event is raised.
class StoryEnemies : public ::testing::Test {
 protected:
  StoryEnemies() {
    manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    // The event is static and the handler captures this fixture, so the destructor must remove it.
    // Left in place, it would write to a destroyed object in a later test.
    raised = EnemyManager::onEnemyDead().Add([this] { ++enemyDeadRaised; });
    for (GameObject*& enemy : enemies) {
      enemy = GameObject::Create("Enemy");
      manager->AddEnemy(enemy);
    }
  }
  ~StoryEnemies() override { EnemyManager::onEnemyDead().Remove(raised); }

  MissionFixture mission{Constants::Mode::StoryOne};
  EnemyManager* manager = nullptr;
  GameObject* enemies[2] = {};
  HandlerId raised = 0;
  // Goes up when a report finds or leaves the list empty, not once per kill: the first of two
  // kills leaves it at 0.
  int enemyDeadRaised = 0;
};

TEST_F(StoryEnemies, TheLastListedKillWinsTheLevelThreeSecondsLater) {
  manager->EnemyKilled(enemies[0]);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 1);
  EXPECT_EQ(mission.KillsShown(), "1");
  EXPECT_EQ(enemyDeadRaised, 0) << "one still stands";
  EXPECT_FALSE(Constants::isPlayerWin);
  manager->EnemyKilled(enemies[1]);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 2);
  EXPECT_EQ(mission.KillsShown(), "2");
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
  EXPECT_EQ(enemyDeadRaised, 1);
  // The two waits bracket the delay: no result screen 2.9 s after the last kill, and one by 3.1 s.
  mission.Seconds(2.9);
  EXPECT_FALSE(mission.ResultShown());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.ResultShown());
}

TEST_F(StoryEnemies, AKillOfAnUnlistedObjectLeavesTheStoredTotal) {
  // Starting from 7 shows that kills add to the stored total. The two unlisted reports leave it at
  // 7; the first report of the enemy takes it off the list and makes 8, so the second report finds
  // nothing to count.
  PlayerPrefsManager::SetTotalEnemyKilled(7);
  manager->EnemyKilled(GameObject::Create("Stranger"));
  manager->EnemyKilled(nullptr);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 7);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_EQ(manager->currentEnemies.size(), 2u);
  manager->EnemyKilled(enemies[0]);
  manager->EnemyKilled(enemies[0]);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 8) << "one enemy counts once";
}

TEST_F(StoryEnemies, WithCheckPointsTheLastKillOnlyCountsAndAnnounces) {
  manager->checkPoints = true;
  manager->EnemyKilled(enemies[0]);
  manager->EnemyKilled(enemies[1]);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 2);
  EXPECT_EQ(enemyDeadRaised, 1);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_FALSE(Constants::isLevelMode);
  // Four seconds is well past the 3 s after which a win would open the result screen.
  mission.Seconds(4);
  EXPECT_FALSE(mission.ResultShown());
}

// The repeated win changes nothing: the mission ended with the last kill.
TEST_F(StoryEnemies, AKillReportedWithTheListEmptyAnnouncesAgainAndTheWinStands) {
  manager->EnemyKilled(enemies[0]);
  manager->EnemyKilled(enemies[1]);
  mission.Seconds(2);
  manager->EnemyKilled(GameObject::Create("Late"));
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_EQ(enemyDeadRaised, 2);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), 2);
  // The result is now 3.1 s past the last kill but only 1.1 s past the late report. Had the late
  // one restarted the delay, the screen would still be closed.
  mission.Seconds(1.1);
  EXPECT_TRUE(mission.ResultShown()) << "3 s after the last kill, not after the late one";
}

TEST_F(StoryEnemies, AnEnemyDestroyedUnreportedDoesNotHoldUpTheWin) {
  Destroy(enemies[1]);
  // The frame lets the destruction take effect. The destroyed enemy was never reported, so the
  // manager itself must disregard it when deciding whether anyone is left.
  mission.Frames(1);
  manager->EnemyKilled(enemies[0]);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_EQ(enemyDeadRaised, 1);
}

// One game mode, and whether a reported death should count as a kill in it.
struct ReportCase {
  const char* name;
  int mode;
  bool counted;
};

class EnemyDeathReports : public ::testing::TestWithParam<ReportCase> {};

// The AI's report of an enemy's death is a kill only in the story campaign.
TEST_P(EnemyDeathReports, CountOnlyInTheStoryCampaign) {
  MissionFixture mission(GetParam().mode);
  auto* manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  GameObject* enemy = GameObject::Create("Raider");
  manager->AddEnemy(enemy);
  // The second enemy keeps the list from running empty, so a counted death shows as a size of 1
  // instead of ending the mission.
  manager->AddEnemy(GameObject::Create("Other"));
  // The report goes through the character events, not to the manager directly, so this also tests
  // that the manager is listening.
  CharacterEvents::ReportEnemyDied(enemy);
  EXPECT_EQ(manager->currentEnemies.size(), GetParam().counted ? 1u : 2u);
  EXPECT_EQ(PlayerPrefsManager::GetTotalEnemyKilled(), GetParam().counted ? 1 : 0);
}

// The lambda turns each case's name into part of the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, EnemyDeathReports,
                         ::testing::Values(ReportCase{"story_one", 1, true}, ReportCase{"story_two", 2, false},
                                           ReportCase{"team_battle", 3, false}, ReportCase{"defend_base", 4, false},
                                           ReportCase{"zombie_rush", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompanionDeath, LosesTheMissionButOpensNoResultScreen) {
  MissionFixture mission(Constants::Mode::StoryOne);
  auto* manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  manager->AddCompanion(GameObject::Create("Ally"));
  // Set beforehand so that the companion's death can be seen to clear it; a flag that was already
  // false would prove nothing.
  Constants::isPlayerWin = true;
  CharacterEvents::ReportCompanionDied(manager->currentCompanion.front().get());
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  // Longer than the 3 s that a win takes to open the result screen, so a screen that was merely
  // delayed would be caught.
  mission.Seconds(4);
  EXPECT_FALSE(mission.ResultShown());
}

TEST(CompanionDeath, IsNotHeardOnceTheManagerIsDisabled) {
  MissionFixture mission(Constants::Mode::StoryOne);
  auto* manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  // Disabling the component is enough to stop it from hearing deaths; its object stays active.
  manager->SetEnabled(false);
  CharacterEvents::ReportCompanionDied(GameObject::Create("Ally"));
  EXPECT_FALSE(Constants::isGameOver);
}

// A character type in a game mode, with the list it should end up in. Both flags false means that
// it is not listed at all.
struct RegistrationCase {
  const char* name;
  int mode;
  NPCType type;
  bool asEnemy, asCompanion;
};

class MarkerRegistration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(MarkerRegistration, OnlyStoryEnemiesAndCompanionsAreListed) {
  const RegistrationCase& c = GetParam();
  MissionFixture mission(c.mode);
  auto* manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  GameObject* character = GameObject::Create("Character");
  // The character is assembled while inactive, so its type is set before the marker can register
  // it. The frame that follows shows that an inactive one stays off the list.
  character->SetActive(false);
  character->AddComponent<MiniMapItem>();
  character->AddComponent<MiniMapActivator>()->npcType = c.type;
  mission.Frames(1);
  EXPECT_TRUE(manager->currentEnemies.empty()) << "not before it is active";
  character->SetActive(true);
  mission.Frames(1);
  // Switching it off and on again must not list the character twice, which is why the expected
  // size stays at 1.
  character->SetActive(false);
  character->SetActive(true);
  mission.Frames(1);
  EXPECT_EQ(manager->currentEnemies.size(), c.asEnemy ? 1u : 0u);
  EXPECT_EQ(manager->currentCompanion.size(), c.asCompanion ? 1u : 0u);
}

// Only mode 1 lists anyone, and there only enemies and companions. The same enemy type in modes 2,
// 4 and 5 stays off the list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkerRegistration,
    ::testing::Values(RegistrationCase{"story_enemy", 1, NPCType::Enemy, true, false},
                      RegistrationCase{"story_companion", 1, NPCType::Companion, false, true},
                      RegistrationCase{"story_horse", 1, NPCType::Horse, false, false},
                      RegistrationCase{"story_waypoint", 1, NPCType::Waypoint, false, false},
                      RegistrationCase{"story_two_enemy", 2, NPCType::Enemy, false, false},
                      RegistrationCase{"team_battle_companion", 3, NPCType::Companion, false, false},
                      RegistrationCase{"defend_base_enemy", 4, NPCType::Enemy, false, false},
                      RegistrationCase{"zombie_enemy", 5, NPCType::Enemy, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MiniMapMarkers, ShowAFifthOfASecondAfterPlayAndHideWhenTold) {
  MissionFixture mission(Constants::Mode::StoryOne);
  GameObject* character = GameObject::Create("Character");
  auto* item = character->AddComponent<MiniMapItem>();
  auto* marker = character->AddComponent<MiniMapActivator>();
  // After one frame the marker has found the map item on its own object, though nobody assigned
  // it.
  mission.Frames(1);
  EXPECT_EQ(marker->miniMap.get(), item);
  EXPECT_FALSE(item->shown);
  mission.hud->OnClick_StartGame();
  // The delay is 0.2 s: the item is still hidden at 0.15 s and shown by 0.25 s.
  mission.Seconds(0.15);
  EXPECT_FALSE(item->shown);
  mission.Seconds(0.1);
  EXPECT_TRUE(item->shown);
  marker->HideFromMap();
  EXPECT_FALSE(item->shown);
}

TEST(MiniMapMarkers, ADisabledMarkerMissesTheStart) {
  MissionFixture mission(Constants::Mode::StoryOne);
  GameObject* character = GameObject::Create("Character");
  auto* item = character->AddComponent<MiniMapItem>();
  character->AddComponent<MiniMapActivator>()->SetEnabled(false);
  mission.hud->OnClick_StartGame();
  // Well past the 0.2 s delay, so a marker that had heard the start would have shown its item by
  // now.
  mission.Seconds(0.5);
  EXPECT_FALSE(item->shown);
}

}  // namespace
}  // namespace torvu
