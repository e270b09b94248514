// The team battle's count of the enemy team: who is on it, what a fall
// counts, and how the battle is won or lost.
#include "game/waves/team_battle_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/mission/mission_ending.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

class TeamBattle : public ::testing::Test {
 protected:
  TeamBattle() {
    GameObject* level = GameObject::Create("TeamBattle");
    level->SetActive(false);
    team = GameObject::Create("EnemyTeam");
    team->transform().SetParent(&level->transform());
    for (int i = 0; i < 3; ++i) fighters.push_back(Fighter("Swordsman", "Enemy", team));
    battle = level->AddComponent<TeamBattleManager>();
    battle->enemyTeam = team;
  }

  static GameObject* Fighter(const char* name, const char* tag, GameObject* under) {
    GameObject* fighter = GameObject::Create(name);
    fighter->tag = tag;
    fighter->AddComponent<CharacterHealth>();
    if (under) fighter->transform().SetParent(&under->transform());
    return fighter;
  }

  void Begin() {
    battle->gameObject()->SetActive(true);
    mission.Frames(1);
  }

  static void Fell(GameObject* fighter) {
    fighter->GetComponent<CharacterHealth>()->SetHealth(0);
    CharacterEvents::ReportEnemyDied(fighter);
  }

  testing::MissionFixture mission{Constants::Mode::TeamBattle};
  GameObject* team = nullptr;
  std::vector<GameObject*> fighters;
  TeamBattleManager* battle = nullptr;
};

// The team is who stands under it tagged "Enemy" when the level wakes: a
// banner bearer of no side and a body already down are not on it.
TEST_F(TeamBattle, TheEnemyTeamIsItsStandingEnemies) {
  Fighter("BannerBearer", "Untagged", team);
  GameObject* fallen = Fighter("Fallen", "Enemy", team);
  fallen->GetComponent<CharacterHealth>()->SetHealth(0);
  Begin();
  ASSERT_EQ(battle->enemiesStanding.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(battle->enemiesStanding[i].get(), fighters[i]);
}

TEST_F(TeamBattle, EachFallCountsAndTheLastWinsTheBattle) {
  Begin();
  Fell(fighters[0]);
  Fell(fighters[1]);
  EXPECT_EQ(battle->enemiesKilledCounter, 2);
  EXPECT_EQ(mission.KillsShown(), "2");
  EXPECT_EQ(Prefs::GetTotalEnemyKilled(), 2);
  EXPECT_FALSE(MissionEnd::Decided().has_value());
  Fell(fighters[2]);
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::EnemyTeamDefeated);
  EXPECT_TRUE(Constants::isPvPMode);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_FALSE(Constants::isLevelMode);
  mission.Seconds(2.9);
  EXPECT_FALSE(mission.ResultShown());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.ResultShown());
}

// Deaths that are not the enemy team's change nothing: a stranger's, one
// told twice, a companion's. A fighter gone without a death no longer
// stands between the band and the win.
TEST_F(TeamBattle, OnlyTheEnemyTeamsFallsCount) {
  Begin();
  CharacterEvents::ReportEnemyDied(Fighter("Stranger", "Enemy", nullptr));
  Fell(fighters[0]);
  CharacterEvents::ReportEnemyDied(fighters[0]);
  CharacterEvents::ReportCompanionDied(Fighter("Companion", "Companion", nullptr));
  EXPECT_EQ(battle->enemiesKilledCounter, 1);
  EXPECT_EQ(Prefs::GetTotalEnemyKilled(), 1);
  EXPECT_FALSE(MissionEnd::Decided().has_value()) << "a companion's fall does not lose the battle";
  Destroy(fighters[1]);
  mission.Frames(1);
  Fell(fighters[2]);
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::EnemyTeamDefeated);
}

TEST_F(TeamBattle, ThePlayersFallLosesIt) {
  Begin();
  Fell(fighters[0]);
  CharacterEvents::ReportPlayerDied();
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::PlayerDied);
  EXPECT_FALSE(Constants::isPlayerWin);
  Fell(fighters[1]);
  Fell(fighters[2]);
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::PlayerDied) << "the first ending stands";
  EXPECT_FALSE(Constants::isPvPMode);
}

}  // namespace
}  // namespace torvu
