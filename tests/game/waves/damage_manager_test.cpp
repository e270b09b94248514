// A wave enemy's health: the blow each hit zone takes, the crawl, and a death
// that comes once however many blows land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/ui/slider.h"
#include "game/waves/damage_manager.h"
#include "game/waves/defend_base_manager.h"
#include "packages/waypoints/waypoint_mover.h"
#include "packages/waypoints/waypoint_path.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using testing::MissionFixture;

// An enemy built as its template would be: the bars, the mover, the animator.
struct WaveEnemy {
  // Raw pointers into one enemy's object tree, handed out so that the tests can read each part
  // directly. They own nothing: once the enemy has been destroyed none of them may be used, which
  // is why the tests that wait for that hold a Ref as well.
  GameObject* object;
  DamageManager* health;
  WaypointMover* mover;
  Slider* bar;
  Slider* subBar;
  Animator* animator;
  GameObject* canvas;
};

// Builds the enemy in the order its start-up needs: components first, then the fields of the
// DamageManager, then activation, and last the route. Each test makes its MissionFixture before
// calling this.
WaveEnemy MakeEnemy(DefendBaseEnemyType type, int maxHealth, DeathType death = DeathType::Animation) {
  WaveEnemy e{};
  e.object = GameObject::Create("WaveEnemy");
  // Kept inactive until all the fields are filled, so that the start-up run by SetActive(true)
  // below sees the finished set-up. It fills health and bars from maxHealth, so the 1 written to
  // currentHealth must be gone by the time a test looks.
  e.object->SetActive(false);
  e.mover = e.object->AddComponent<WaypointMover>();
  e.animator = e.object->AddComponent<Animator>();
  e.canvas = GameObject::Create("HealthCanvas");
  e.canvas->transform().SetParent(&e.object->transform(), false);
  e.bar = e.canvas->AddComponent<Slider>();
  // The trailing bar sits on a child of the canvas, so hiding the canvas takes both bars away
  // together.
  GameObject* sub = GameObject::Create("SubHealth");
  sub->transform().SetParent(&e.canvas->transform(), false);
  e.subBar = sub->AddComponent<Slider>();
  e.health = e.object->AddComponent<DamageManager>();
  e.health->enemyType = type;
  e.health->deathType = death;
  e.health->maxHealth = maxHealth;
  e.health->currentHealth = 1;  // made whole when it is created
  e.health->mavMove = e.mover;
  e.health->healthSlider = e.bar;
  e.health->subHealthSlider = e.subBar;
  e.health->healthCanvas = e.canvas;
  e.object->SetActive(true);
  // A straight route of 50 units keeps the enemy walking, so that isMoving and isCrawling on the
  // mover tell the tests what a blow or a death did to it.
  auto* route = GameObject::Create("Route")->AddComponent<WaypointPath>();
  route->points = {{0, 0, 0}, {0, 0, 50}};
  e.mover->Follow(route);
  return e;
}

// The wave defence that counts the kills, with the enemy listed in its wave.
DefendBaseManager* MakeWaveDefence(GameObject* listed) {
  // The enemy is put into the wave's list by hand, without a gate or a spawner, because a kill is
  // counted only for an enemy that is listed.
  auto* waves = GameObject::Create("Waves")->AddComponent<DefendBaseManager>();
  waves->currenteEnemiesInWave.emplace_back(listed);
  return waves;
}

// Counts the entries in the animator's call history that read exactly "SetTrigger Death". A death
// played twice gives 2 here, where a look at the animator's state could not tell it from one.
int DeathTriggers(const Animator& animator) {
  int n = 0;
  // The comparison binds tighter than the conditional, so each matching entry adds 1 and each
  // other entry adds 0.
  for (const std::string& call : animator.history()) n += call == "SetTrigger Death" ? 1 : 0;
  return n;
}

// One row of the damage table: zone is the number given to ApplyDamage, damage is what a
// 300-health enemy must lose, and crawls is whether the mover must go down.
struct BlowCase {
  const char* name;
  DefendBaseEnemyType type;
  int zone;
  int damage;
  bool crawls;
};

class OneBlow : public ::testing::TestWithParam<BlowCase> {};

// One blow on a 300-health enemy, so that none dies: what it takes, the bar
// that follows and the one that stays, and the crawl.
TEST_P(OneBlow, TakesTheZonesDamageAndCrawlsOnlyFromTheLegs) {
  // The row's numbers are checked twice, in WaveEnemyDamage and in what the component does with
  // them. For giant_head the function must give 150, and health and main bar must both go from 300
  // to 150 while the trailing bar stays at 300.
  MissionFixture mission(Constants::Mode::DefendTheBase);
  WaveEnemy e = MakeEnemy(GetParam().type, 300);
  // The checks below all count down from 300, so the test stops here if the start-up did not
  // replace the 1 and size the bar.
  ASSERT_EQ(e.health->currentHealth, 300);
  ASSERT_EQ(e.bar->maxValue, 300);
  e.health->ApplyDamage(GetParam().zone);
  EXPECT_EQ(WaveEnemyDamage(GetParam().type, GetParam().zone), GetParam().damage);
  EXPECT_EQ(e.health->currentHealth, 300 - GetParam().damage);
  EXPECT_EQ(e.bar->value(), 300 - GetParam().damage);
  EXPECT_EQ(e.subBar->value(), 300) << "the trailing bar keeps its first value";
  EXPECT_EQ(e.mover->isCrawling(), GetParam().crawls);
  EXPECT_EQ(mission.Plays("zombie-death"), 1) << "every blow is heard, even one that does nothing";
  EXPECT_TRUE(e.canvas->activeSelf());
}

// Short names that keep the rows below readable; BlowsToKill uses them too.
constexpr auto kGiant = DefendBaseEnemyType::GaintEnemy;
constexpr auto kSimple = DefendBaseEnemyType::SimpleEnemy;
constexpr auto kRunning = DefendBaseEnemyType::RunningEnemy;

// A giant loses 150 for zone 0 and 100 for the other numbers tried, even -1 and 3, and does not
// crawl. The other two kinds lose 100 for zones 0 and 1 and 50 for zone 2, which also makes them
// crawl; a number outside 0 to 2 costs them nothing.
INSTANTIATE_TEST_SUITE_P(
    Zones, OneBlow,
    ::testing::Values(BlowCase{"giant_head", kGiant, 0, 150, false}, BlowCase{"giant_body", kGiant, 1, 100, false},
                      BlowCase{"giant_legs", kGiant, 2, 100, false}, BlowCase{"giant_other", kGiant, 3, 100, false},
                      BlowCase{"giant_negative", kGiant, -1, 100, false},
                      BlowCase{"simple_head", kSimple, 0, 100, false}, BlowCase{"simple_body", kSimple, 1, 100, false},
                      BlowCase{"simple_legs", kSimple, 2, 50, true}, BlowCase{"simple_other", kSimple, 3, 0, false},
                      BlowCase{"running_head", kRunning, 0, 100, false},
                      BlowCase{"running_body", kRunning, 1, 100, false},
                      BlowCase{"running_legs", kRunning, 2, 50, true}, BlowCase{"running_other", kRunning, 7, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Here blows is the whole count with the fatal one included, so the enemy must still be alive
// after blows - 1.
struct KillCase {
  const char* name;
  DefendBaseEnemyType type;
  int zone;
  int blows;
};

class BlowsToKill : public ::testing::TestWithParam<KillCase> {};

// Lands all blows but one, checks that the enemy still lives, then lands the last. For a giant hit
// in the body that is 300, 200, 100 and still alive, then 0 and dead.
TEST_P(BlowsToKill, TheLastBlowKillsAndHidesTheBar) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  const KillCase& c = GetParam();
  // Health goes by kind: 300 for a giant and 100 for the others. That is why a running enemy hit
  // in the legs for 50 needs two blows.
  WaveEnemy e = MakeEnemy(c.type, c.type == kGiant ? 300 : 100);
  // Counting from 1 leaves the last blow for later. With a single-blow row the loop does not run,
  // and the two checks after it look at an untouched enemy.
  for (int i = 1; i < c.blows; ++i) e.health->ApplyDamage(c.zone);
  EXPECT_GT(e.health->currentHealth, 0) << "alive before the last blow";
  EXPECT_FALSE(e.health->deadAnimation);
  e.health->ApplyDamage(c.zone);
  // All four rows land exactly on 0, but the check accepts less, so a row whose last blow does
  // more than is left could be added.
  EXPECT_LE(e.health->currentHealth, 0);
  EXPECT_TRUE(e.health->deadAnimation);
  EXPECT_FALSE(e.canvas->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlowsToKill,
                         ::testing::Values(KillCase{"giant_two_in_the_head", kGiant, 0, 2},
                                           KillCase{"giant_three_in_the_body", kGiant, 1, 3},
                                           KillCase{"simple_one_in_the_head", kSimple, 0, 1},
                                           KillCase{"running_two_in_the_legs", kRunning, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first blow takes all 100 health and kills; the second blow and the direct call of Dead then
// find a dead enemy. Counter, clock, death trigger and mover must each show one death.
TEST(WaveEnemyDeath, TwoFatalBlowsInOneFrameKillOnce) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  WaveEnemy e = MakeEnemy(kSimple, 100);
  DefendBaseManager* waves = MakeWaveDefence(e.object);
  // Asserted first, so that the mover standing still at the end can only be the work of the death.
  ASSERT_TRUE(e.mover->isMoving());
  // No frame runs between this reading and the check, so any change in the clock comes from the
  // death. One reward takes 3 off the time, and a second would make it 6.
  const float clockBefore = mission.clock->time;
  e.health->ApplyDamage(0);
  e.health->ApplyDamage(1);
  e.health->Dead();
  EXPECT_EQ(e.health->currentHealth, 0) << "the second blow took nothing";
  EXPECT_EQ(waves->enemiesKilledCounter, 1);
  EXPECT_FLOAT_EQ(mission.clock->time, clockBefore - 3) << "the clock got its extra time once";
  EXPECT_EQ(DeathTriggers(*e.animator), 1);
  EXPECT_FALSE(e.mover->isMoving());
  // Four sounds: the two blows, the Dead that the fatal blow calls itself, and the Dead called by
  // the test.
  EXPECT_EQ(mission.Plays("zombie-death"), 4) << "each blow and each call of Dead is heard";
}

// Health is set to 0 by hand, so no death has run and deadAnimation is still false. This shows
// that the health alone is enough to stop a blow, without the flag.
TEST(WaveEnemyDeath, BlowsOnTheDeadOnlyMakeTheSound) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  WaveEnemy e = MakeEnemy(kGiant, 300);
  DefendBaseManager* waves = MakeWaveDefence(e.object);
  e.health->currentHealth = 0;
  // A value that neither full health nor zero would give, so a blow that wrote to the bar would be
  // noticed.
  e.bar->SetValue(120);
  for (int zone : {0, 1, 2}) e.health->ApplyDamage(zone);
  EXPECT_EQ(e.health->currentHealth, 0);
  EXPECT_EQ(e.bar->value(), 120);
  EXPECT_FALSE(e.health->deadAnimation) << "a blow on the dead does not kill again";
  EXPECT_EQ(waves->enemiesKilledCounter, 0);
  EXPECT_TRUE(e.canvas->activeSelf());
  EXPECT_EQ(mission.Plays("zombie-death"), 3);
}

TEST(WaveEnemyDeath, ByAnimationTheBodyStaysForItsLifetime) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  WaveEnemy e = MakeEnemy(kSimple, 100, DeathType::Animation);
  // The Ref turns false once the object is destroyed, so it can be asked after the body has gone,
  // which the raw pointer in e cannot.
  Ref<GameObject> enemy = e.object;
  e.health->ApplyDamage(0);
  EXPECT_TRUE(enemy->activeSelf());
  mission.Seconds(1.9);
  EXPECT_TRUE(enemy) << "still lying there";
  // The two waits add up to 2.1 seconds, so the body has to go between 1.9 and 2.1 seconds after
  // the death.
  mission.Seconds(0.2);
  EXPECT_FALSE(enemy);
}

TEST(WaveEnemyDeath, AsARagdollItGoesAtOnceAndItsBodyAfterItsLifetime) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  WaveEnemy e = MakeEnemy(kSimple, 100, DeathType::Ragdoll);
  e.health->deadbody = Assets::Load<Prefab>("prefabs/mission/waves/NormalEnemyRagdoll.json");
  ASSERT_TRUE(e.health->deadbody);
  // Moved and turned away from the origin so that a ragdoll left at its default place would fail
  // the position check. No frame runs before the blow, so the mover cannot carry the enemy off.
  e.object->transform().SetPosition({4, 0, 7});
  e.object->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
  Ref<GameObject> enemy = e.object;
  e.health->ApplyDamage(1);
  EXPECT_FALSE(enemy->activeSelf());
  // The blow does not hand back the ragdoll, so it is looked up by the name that instantiating the
  // template gives it.
  Ref<GameObject> body = GameObject::Find("NormalEnemyRagdoll(Clone)");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->transform().position(), (Vector3{4, 0, 7}));
  mission.Seconds(1.9);
  EXPECT_TRUE(body);
  mission.Seconds(0.2);
  EXPECT_FALSE(body);
  EXPECT_FALSE(enemy);
}

// An enemy and its ragdoll as two small trees, placed apart.
TEST(WaveEnemyPose, TheRagdollTakesThePoseOfEachPartByNameAndTheEffectMovesOver) {
  // The trees differ on purpose. Leg lies two levels down, FX appears on two levels, Arm exists
  // only on the enemy and Cloak only on the ragdoll, so matching by name has to work level by
  // level and cope with a missing partner on either side.
  MissionFixture mission(Constants::Mode::DefendTheBase);
  // Adds a named child with the given local position and Euler angles, and returns its transform
  // so that further parts can hang from it.
  auto part = [](const char* name, Transform& parent, Vector3 at, Vector3 turn) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent, false);
    object->transform().localPosition = at;
    object->transform().localRotation = Quaternion::Euler(turn);
    return &object->transform();
  };
  Transform& enemy = GameObject::Create("Enemy")->transform();
  // The enemy's root is moved and turned, so parts of the ragdoll reach the right world place only
  // if its root is copied as well.
  enemy.localPosition = {10, 0, 5};
  enemy.localRotation = Quaternion::Euler({0, 45, 0});
  Transform* hips = part("Hips", enemy, {0, 1, 0}, {10, 0, 0});
  Transform* leg = part("Leg", *hips, {0.2f, -0.5f, 0}, {30, 0, 0});
  Transform* legFx = part("FX", *hips, {0, 0, 0}, {0, 0, 0});
  Transform* fx = part("FX", enemy, {0, 2, 0}, {0, 0, 0});
  part("Arm", enemy, {0.4f, 1.4f, 0}, {0, 0, 80});

  Transform& body = GameObject::Create("Ragdoll")->transform();
  Transform* bodyHips = part("Hips", body, {0, 0.2f, 0}, {90, 0, 0});
  Transform* bodyLeg = part("Leg", *bodyHips, {0, 0, 0}, {0, 0, 0});
  Transform* extra = part("Cloak", body, {0, 3, 0}, {0, 0, 0});

  CopyPose(enemy, body);

  // Compares world poses. A quaternion and its negative are the same rotation, hence the absolute
  // value of the dot product, which is 1 for equal turns. The limit is tight: a difference of one
  // degree gives about 0.99996 and fails.
  auto samePlace = [](const Transform& a, const Transform& b) {
    const Quaternion p = a.rotation(), q = b.rotation();
    const float dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    return (a.position() - b.position()).magnitude() < 1e-4f && std::abs(dot) > 1 - 1e-5f;
  };
  EXPECT_TRUE(samePlace(body, enemy));
  EXPECT_TRUE(samePlace(*bodyHips, *hips));
  EXPECT_TRUE(samePlace(*bodyLeg, *leg));
  EXPECT_EQ(fx->parent(), &body) << "the effect burns on the body";
  EXPECT_EQ(legFx->parent(), bodyHips) << "each level's effect moves to the matching part";
  EXPECT_NEAR((extra->localPosition - Vector3{0, 3, 0}).magnitude(), 0, 1e-5f) << "a part the enemy lacks is left";
  // The ragdoll began with two children and gained the effect. Arm, which has no partner there,
  // was not brought over.
  EXPECT_EQ(body.childCount(), 3) << "Hips, Cloak and the effect";
}

}  // namespace
}  // namespace torvu
