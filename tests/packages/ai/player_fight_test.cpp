/*
 * Sets a player with CharacterHealth and MeleeAttack against a CharacterAI opponent, and checks
 * that damage and death pass correctly in both directions. The fixture builds the player and
 * listens for the death events; each test then places its enemy, builds the mesh and only after
 * that steps the world. Deaths are checked twice, through the fixture's own listeners and through
 * the totals in CharacterEvents::reported(), so a repeated report shows up in either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "tests/packages/ai/ai_fixture.h"

namespace torvu {
namespace {

// The player of the character package (its health, fists and lock-on) against
// the AI: each side's blows land on the other's CharacterHealth.
class PlayerFight : public testing::Arena, public ::testing::Test {
 protected:
  PlayerFight() {
    player = Dummy("Player", {0, 0, 0});
    fists = player->gameObject()->AddComponent<MeleeAttack>();
    CharacterEvents::onEnemyDied().Add([this](GameObject* dead) { enemiesDied.push_back(dead); });
    CharacterEvents::onPlayerDied().Add([this] { ++playerDied; });
  }
  // Places the enemy 1.2 m ahead, turned 180 degrees to face the player. Maximum and current
  // health are set together, so it starts unhurt at the given value.
  CharacterAI* EnemyAhead(float health) {
    CharacterAI* enemy = Fighter("Enemy", {0, 0, 1.2f}, 180);
    auto* hers = enemy->gameObject()->GetComponent<CharacterHealth>();
    hers->maxHealth = hers->currentHealth = health;
    return enemy;
  }

  CharacterHealth* player;
  MeleeAttack* fists;
  std::vector<GameObject*> enemiesDied;
  int playerDied = 0;
};

struct StrikeCase {
  const char* name;
  int strikes;
  bool killed;
};

class PlayerStrikes : public PlayerFight, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(PlayerStrikes, KillAnAIEnemyWhoseDeathIsReportedOnce) {
  // Enough health to outlast the enemy's blows in return, as playerDied must still be 0 at the
  // end.
  player->maxHealth = player->currentHealth = 1000;
  fists->unarmedDamage = 15;
  CharacterAI* enemy = EnemyAhead(30);
  BuildMesh();
  Steps(1);
  for (int i = 0; i < GetParam().strikes; ++i) {
    EXPECT_TRUE(fists->Attack());
    // Waits out the recovery with 0.05 s to spare; a strike during recovery would make Attack()
    // return false.
    Seconds(fists->unarmedRecovery + 0.05f);
  }
  // At 15 a blow, 30 health falls to 15 after one strike and to 0 after two. With four strikes the
  // last two land on a corpse and must add no second report.
  EXPECT_EQ(enemy->state() == AIState::Dead, GetParam().killed);
  EXPECT_EQ(enemiesDied, GetParam().killed ? std::vector<GameObject*>{enemy->gameObject()} : std::vector<GameObject*>{});
  EXPECT_EQ(CharacterEvents::reported().enemies, GetParam().killed ? 1 : 0);
  EXPECT_EQ(playerDied, 0);
}

INSTANTIATE_TEST_SUITE_P(Blows, PlayerStrikes,
                         ::testing::Values(StrikeCase{"one_wounds", 1, false}, StrikeCase{"two_kill", 2, true},
                                           StrikeCase{"more_strike_a_corpse", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFight, AnAIStrikeHurtsThePlayersHealthUntilItsDeathIsReportedOnce) {
  player->maxHealth = player->currentHealth = 30;
  CharacterAI* enemy = EnemyAhead(100);
  std::vector<GameObject*> sources;
  player->onDamageTaken.Add([&sources](float, GameObject* source) { sources.push_back(source); });
  BuildMesh();
  Seconds(8);
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(player->currentHealth, 0);
  // Exactly three blows, all from this enemy; a fourth entry would mean the dead player still took
  // damage.
  EXPECT_EQ(sources, std::vector<GameObject*>(3, enemy->gameObject()));
  EXPECT_EQ(playerDied, 1);
  EXPECT_EQ(CharacterEvents::reported().player, 1);
  EXPECT_NE(enemy->state(), AIState::Attack) << "no blows on the dead";
}

TEST_F(PlayerFight, LockOnTakesAnAIEnemyAndDropsItWhenItDies) {
  auto* lockOn = player->gameObject()->AddComponent<LockOn>();
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 6}, 180);
  enemy->perception.maxDetectDistance = 0;
  enemy->perception.minDetectDistance = 0;
  BuildMesh();
  Steps(1);
  ASSERT_TRUE(lockOn->TryLockOn());
  EXPECT_EQ(lockOn->target(), enemy->gameObject());
  // Kills without a blow, so the lock has to go because of the health alone.
  enemy->gameObject()->GetComponent<CharacterHealth>()->SetHealth(0);
  Steps(2);
  EXPECT_EQ(lockOn->target(), nullptr);
}

}  // namespace
}  // namespace torvu
