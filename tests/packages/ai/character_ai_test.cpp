/*
 * Puts characters into a small physics field and checks the states, damage and death reports that
 * result. Each test places its characters, builds the navigation mesh and then steps the clock. A
 * fighter has an AI and walks the mesh, while a dummy has only health, which shows whether a blow
 * landed. Death events are shared by the whole process, and the arena clears them when a test
 * ends, so handlers do not carry over to the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "tests/game/core/log_capture.h"
#include "tests/packages/ai/ai_fixture.h"

namespace torvu {
namespace {

class Fight : public testing::Arena, public ::testing::Test {};

TEST_F(Fight, AnEnemyChasesAroundTheWallAndStrikes) {
  Wall();
  CharacterAI* enemy = Fighter("Enemy", {0, 0, -5});
  CharacterHealth* player = Dummy("Player", {0, 0, 5});
  enemy->perception.distanceToLostTarget = 40;  // the way round is longer than the default
  BuildMesh();
  enemy->SetTarget(player->gameObject());
  float widest = 0;
  // Ends at the first blow or after 1000 steps, so the state checked afterwards is the one right
  // at the strike.
  for (int i = 0; i < 20 * 50 && player->currentHealth == player->maxHealth; ++i) {
    Steps(1);
    widest = std::max(widest, std::abs(enemy->transform().position().x));
    // The wall covers 0.5 m either side of z = 0 and 15 m either side of x = 0. Adding the agent's
    // 0.4 m radius gives the 0.9, while 14.5 leaves some room for cutting the corner at the ends.
    ASSERT_FALSE(std::abs(enemy->transform().position().z) < 0.9f && std::abs(enemy->transform().position().x) < 14.5f)
        << "inside the wall at step " << i;
  }
  EXPECT_LT(player->currentHealth, player->maxHealth);
  EXPECT_GT(widest, 14);  // out to an end of the wall
  EXPECT_EQ(enemy->state(), AIState::Attack);
}

TEST_F(Fight, BlowsComeNoFasterThanTheCooldownAndSwingTheWeapon) {
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 0});
  // Has no rotation of its own at rest, so any other local rotation seen below is the swing.
  GameObject* pivot = Object("Weapon", {0, 1.4f, 0.3f});
  pivot->transform().SetParent(&enemy->transform());
  enemy->weapon = pivot;
  enemy->attackCooldown = 0.8f;
  CharacterHealth* player = Dummy("Player", {0, 0, 1.2f});
  BuildMesh();
  std::vector<float> blows;
  player->onDamageTaken.Add([&](float amount, GameObject* source) {
    EXPECT_EQ(amount, enemy->attackDamage);
    EXPECT_EQ(source, enemy->gameObject());
    blows.push_back(Time::time());
  });
  bool swung = false;
  for (int i = 0; i < 4 * 50; ++i) {
    Steps(1);
    // Remembered once seen, because the weapon may be back at rest when the loop ends.
    swung = swung || !(pivot->transform().localRotation == Quaternion::identity());
  }
  EXPECT_TRUE(swung);
  ASSERT_GE(blows.size(), 3u);
  // Checks the gap between each pair of neighbouring blows; the thousandth allows for float
  // rounding in the recorded times.
  for (std::size_t i = 1; i < blows.size(); ++i) EXPECT_GE(blows[i] - blows[i - 1], 0.8f - 1e-3f);
}

TEST_F(Fight, ABlowMissesATargetThatSteppedOutOfReach) {
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 0});
  // Keeps the enemy from following, so the distance alone decides whether the blow lands. The
  // Attack state begins before the hit, which leaves time to move the player away.
  enemy->runSpeed = 0;
  CharacterHealth* player = Dummy("Player", {0, 0, 1.2f});
  BuildMesh();
  while (enemy->state() != AIState::Attack) Steps(1);
  player->transform().localPosition = {0, 0, 4};  // before the windup ends
  Seconds(0.5f);
  EXPECT_EQ(player->currentHealth, player->maxHealth);
}

// The tag picks the side, and the two numbers are how many reports each side's event should get.
struct DeathCase {
  const char* tag;
  int enemies, companions;
};

class Deaths : public testing::Arena, public ::testing::TestWithParam<DeathCase> {};

TEST_P(Deaths, AreReportedOnceOnTheEventOfTheirSide) {
  CharacterAI* ai = Fighter(GetParam().tag, {0, 0, 0});
  ai->corpseLifetime = 1;
  BuildMesh();
  std::vector<GameObject*> enemies, companions;
  CharacterEvents::onEnemyDied().Add([&](GameObject* dead) { enemies.push_back(dead); });
  CharacterEvents::onCompanionDied().Add([&](GameObject* dead) { companions.push_back(dead); });
  auto* health = ai->gameObject()->GetComponent<CharacterHealth>();
  Steps(2);
  // However many of these four calls come after the fatal one, the death must be reported only
  // once.
  health->TakeDamage(Blow(60, nullptr));
  health->TakeDamage(Blow(60, nullptr));
  health->TakeDamage(Blow(60, nullptr));
  health->SetHealth(0);
  Steps(2);
  EXPECT_EQ(ai->state(), AIState::Dead);
  EXPECT_EQ(static_cast<int>(enemies.size()), GetParam().enemies);
  EXPECT_EQ(static_cast<int>(companions.size()), GetParam().companions);
  for (GameObject* dead : enemies.empty() ? companions : enemies) EXPECT_EQ(dead, ai->gameObject());
  EXPECT_EQ(CharacterEvents::reported().enemies, GetParam().enemies);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show. The 1.1
  // s wait runs just past the 1 s lifetime.
  Ref<CharacterAI> body(ai);
  Seconds(1.1f);
  EXPECT_FALSE(body) << "the body stays after its lifetime";
}

INSTANTIATE_TEST_SUITE_P(Sides, Deaths,
                         ::testing::Values(DeathCase{"Enemy", 1, 0}, DeathCase{"Companion", 0, 1}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(Fight, ADeadEnemyStrikesNoMore) {
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 0});
  CharacterHealth* player = Dummy("Player", {0, 0, 1.2f});
  BuildMesh();
  while (enemy->state() != AIState::Attack) Steps(1);
  // Killed when already in the Attack state, so a blow that has begun must be dropped as well as
  // any later ones.
  enemy->gameObject()->GetComponent<CharacterHealth>()->SetHealth(0);
  Seconds(2);
  EXPECT_EQ(player->currentHealth, player->maxHealth);
}

TEST_F(Fight, AnEnemyStruckFromBehindTurnsOnWhoStruckIt) {
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 0});
  CharacterHealth* player = Dummy("Player", {0, 0, -8});
  BuildMesh();
  Seconds(0.5f);
  // Shows that the player, 8 m behind, is not noticed by sight, so the target found below can only
  // come from the source of the damage.
  ASSERT_EQ(enemy->target(), nullptr);
  enemy->gameObject()->GetComponent<CharacterHealth>()->TakeDamage(Blow(5, player->gameObject()));
  Seconds(0.5f);
  EXPECT_EQ(enemy->target(), player->gameObject());
  EXPECT_EQ(enemy->state(), AIState::Chase);
}

TEST_F(Fight, ACompanionKillsAnEnemyAndThenFollowsThePlayer) {
  CharacterAI* companion = Fighter("Companion", {0, 0, 0});
  CharacterHealth* enemy = Dummy("Enemy", {0, 0, 7});
  Dummy("Player", {-10, 0, 0});
  BuildMesh();
  int reported = 0;
  CharacterEvents::onEnemyDied().Add([&](GameObject*) { ++reported; });
  // The companion is given no target: it has to notice the enemy 7 m ahead, kill it and then walk
  // over to the player.
  Seconds(20);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(reported, 0) << "a dummy without AI reports nothing of itself";
  EXPECT_LE(Vector3::Distance(companion->transform().position(), {-10, 0, 0}), companion->followDistance + 0.5f);
}

TEST_F(Fight, AnEnemyWalksItsPatrolRouteUntilItSeesSomeone) {
  GameObject* route = Object("Route", {0, 0, 0});
  // The children of the route object are its points, here a corner at (5, 0, 0) and then (5, 0,
  // 5).
  for (Vector3 at : {Vector3{5, 0, 0}, Vector3{5, 0, 5}}) Object("Point", at)->transform().SetParent(&route->transform());
  CharacterAI* enemy = Fighter("Enemy", {0, 0, 0});
  enemy->patrolRoute = route;
  BuildMesh();
  Seconds(1);
  EXPECT_EQ(enemy->state(), AIState::Patrol);
  bool reachedSecond = false;
  for (int i = 0; i < 15 * 50 && !reachedSecond; ++i) {
    Steps(1);
    reachedSecond = Vector3::Distance(enemy->transform().position(), {5, 0, 5}) < 0.8f;
  }
  EXPECT_TRUE(reachedSecond);
}

TEST_F(Fight, AnEnemyOffTheMeshIdlesAndSaysSo) {
  // The ground reaches only 20 m from the centre, so there is no mesh under either character.
  CharacterAI* enemy = Fighter("Enemy", {100, 0, 0});
  CharacterHealth* player = Dummy("Player", {101, 0, 0});
  BuildMesh();
  testing::LogCapture log;
  enemy->SetTarget(player->gameObject());
  // Shorter than the 1 m to the player, so the enemy cannot strike from where it stands and has to
  // try walking. The error must be logged once, not at each step.
  enemy->attackReach = 0.5f;
  Seconds(1);
  EXPECT_EQ(enemy->state(), AIState::Idle);
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot walk the navigation mesh"), 1);
  EXPECT_TRUE(log.Mentions("CharacterAI on 'Enemy'"));
  EXPECT_EQ(enemy->transform().position(), (Vector3{100, 0, 0}));
}

}  // namespace
}  // namespace torvu
