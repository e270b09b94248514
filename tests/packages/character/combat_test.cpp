/*
 * Checks how MeleeAttack and Shooter turn the weapon in hand into damage on a target's
 * CharacterHealth. ItemManager decides what is in the hand, and the attack takes its reach, arc
 * and damage from there or falls back on fists. Arrows fly over many frames, and their damage
 * passes through the onArrowHit hook before it is applied. Targets start at 100 health, which the
 * expected numbers rest on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "packages/character/arrow.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

struct StrikeCase {
  const char* name;
  Vector3 target;  // feet, the player at the origin facing +z with a sword (reach 1.9, arc 120)
  bool hit;
};

class SwordStrike : public CharacterWorld, public ::testing::TestWithParam<StrikeCase> {};

TEST_P(SwordStrike, HitsOnlyWithinReachAndArc) {
  auto player = MakePlayer();
  CharacterHealth* target = Target("Dummy", GetParam().target);
  player.items->EquipSword();
  Frames(2);
  // A strike counts as made even when it meets nothing, so this holds for the misses too.
  EXPECT_TRUE(player.melee->Attack());
  EXPECT_EQ(target->currentHealth < 100, GetParam().hit) << "health " << target->currentHealth;
}

// Reach is measured to the target's surface. Its box is 0.6 m deep, so feet at 2.1 put the face at
// 1.8, inside the reach of 1.9, while 2.6 puts it at 2.3. The arc of 120 degrees is 60 to either
// side: half_left stands at 45 degrees, to_the_side at 90.
INSTANTIATE_TEST_SUITE_P(
    Places, SwordStrike,
    ::testing::Values(StrikeCase{"in_front", {0, 0, 1.5f}, true}, StrikeCase{"at_the_tip", {0, 0, 2.1f}, true},
                      StrikeCase{"beyond_reach", {0, 0, 2.6f}, false}, StrikeCase{"half_left", {-1, 0, 1}, true},
                      StrikeCase{"to_the_side", {1.5f, 0, 0}, false}, StrikeCase{"behind", {0, 0, -1.2f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeleeAttackBlows, DamageByWeaponOncePerObjectAndAShortRecovery) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  CharacterHealth* target = world.Target("Dummy", {0, 0, 1.2f});
  // A second collider on a child of the same enemy: still one blow.
  BoxCollider* shield = world.Box("Shield", {0, 1, 0.8f}, {0.6f, 0.6f, 0.1f});
  shield->transform().SetParent(&target->transform(), true);
  world.Frames(2);
  player.items->EquipHammer();
  ASSERT_TRUE(player.melee->Attack());
  EXPECT_FLOAT_EQ(target->currentHealth, 100 - player.items->weaponInHand()->damage);
  EXPECT_FALSE(player.melee->Attack()) << "still recovering";
  world.Seconds(1);
  player.items->PutAwayWeaponInHand();
  ASSERT_TRUE(player.melee->Attack());
  // The hammer took 40 of the 100; the fists take their damage from the 60 left.
  EXPECT_FLOAT_EQ(target->currentHealth, 60 - player.melee->unarmedDamage) << "fists";
}

TEST(MeleeAttackBlows, TheWeaponModelSwingsAndComesHome) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  GameObject* sword = GameObject::Create("SwordModel");
  sword->transform().SetParent(&player.object->transform(), false);
  player.items->items[ItemManager::Sword].model = sword;
  player.items->EquipSword();
  player.melee->Attack();
  world.Frames(10);
  EXPECT_NE(sword->transform().localRotation, Quaternion::identity()) << "mid-swing";
  world.Seconds(1);
  // For a unit quaternion, w = 1 means no rotation, so the one component is enough.
  EXPECT_NEAR(sword->transform().localRotation.w, 1, 1e-4f) << "back at rest";
}

TEST(ShooterArrows, AnArrowThatHitsAColliderCallsTheHitHookWhichSetsTheDamage) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  CharacterHealth* target = world.Target("Target", {0, 0, 12});
  std::vector<std::string> hooked;
  player.shooter->onArrowHit.Add([&](ArrowHit& hit) {
    hooked.push_back(hit.hit.collider->gameObject()->name);
    // The hit is passed by reference, so the value written here is the one applied: 100 - 70
    // leaves 30.
    hit.damage = 70;  // a head shot, as the game's hit zones decide
  });
  EXPECT_EQ(player.shooter->Loose(), nullptr) << "no bow in hand";
  player.items->EquipBow();
  EXPECT_EQ(player.shooter->Loose(), nullptr) << "not aiming";
  player.shooter->StartAim();
  GameObject* arrow = player.shooter->Loose();
  ASSERT_NE(arrow, nullptr);
  world.Seconds(1);
  EXPECT_EQ(hooked, std::vector<std::string>{"Target"});
  EXPECT_FLOAT_EQ(target->currentHealth, 30);
  // The box is 0.6 m deep around z = 12, so its near face is at 11.7.
  EXPECT_NEAR(arrow->transform().position().z, 12 - 0.3f, 0.05f) << "stuck in its face";
}

TEST(ShooterArrows, AlwaysAimLoosesWithoutAimingAndArrowsMissingEverythingGo) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  player.items->EquipBow();
  player.shooter->SetAlwaysAim(true);
  player.object->transform().SetRotation(Quaternion::Euler({-30, 0, 0}));  // up into the sky
  int hooked = 0;
  player.shooter->onArrowHit.Add([&](ArrowHit&) { ++hooked; });
  // A Ref turns false once its object is destroyed, which the last check needs; a raw pointer
  // would dangle.
  Ref<GameObject> arrow = player.shooter->Loose();
  ASSERT_TRUE(arrow);
  player.object->transform().SetRotation(Quaternion::identity());
  world.Seconds(0.2);
  EXPECT_EQ(player.shooter->Loose(), nullptr) << "reloading";
  world.Seconds(8);
  // Landing on the floor is a hit like any other, so the hook runs for it once.
  EXPECT_EQ(hooked, 1) << "it came down on the floor";
  ASSERT_TRUE(arrow) << "stuck there";
  world.Seconds(10);
  EXPECT_FALSE(arrow) << "gone after a while";
}

}  // namespace
}  // namespace torvu
