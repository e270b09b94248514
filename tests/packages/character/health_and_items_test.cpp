/*
 * Covers the rules for dying in CharacterHealth and for what ItemManager holds in the hand. Health
 * is set or struck, and the onDeath and onDamageTaken events are counted against the values given.
 * Weapons are equipped partly by method name through the Registry, as the game does it, and partly
 * by direct calls. An entry in hand of -1 means empty hands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

struct HealthCase {
  const char* name;
  std::vector<float> settings;
  int deaths;
  bool deadAtEnd;
};

class HealthDeaths : public CharacterWorld, public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthDeaths, DeathIsRaisedOnceAndRearmsWhenHealthReturns) {
  CharacterHealth* health = MakePlayer().health;
  int deaths = 0;
  health->onDeath.Add([&deaths] { ++deaths; });
  // Applied in order to one character, so each value meets the state left by the one before.
  for (float value : GetParam().settings) health->SetHealth(value);
  EXPECT_EQ(deaths, GetParam().deaths);
  EXPECT_EQ(health->IsDead(), GetParam().deadAtEnd);
}

// In {0, 10, 0} the first 0 raises death, 10 arms it again and the last 0 raises it a second time.
// In {-5, -20} health never comes back above zero, so only -5 counts.
INSTANTIATE_TEST_SUITE_P(
    Settings, HealthDeaths,
    ::testing::Values(HealthCase{"zero", {0}, 1, true}, HealthCase{"below zero twice", {-5, -20}, 1, true},
                      HealthCase{"zero then zero", {0, 0}, 1, true}, HealthCase{"wounded only", {30, 1}, 0, false},
                      HealthCase{"revived", {0, 50}, 1, false}, HealthCase{"dies again after revival", {0, 10, 0}, 2, true},
                      HealthCase{"full again then killed", {0, 100, -1}, 2, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, and some cases
      // contain spaces. The cast is needed because std::isalnum is undefined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(CharacterHealthDamage, TakesBlowsUntilDeadAndTellsEachOne) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  std::vector<float> taken;
  player.health->onDamageTaken.Add([&taken](float amount, GameObject*) { taken.push_back(amount); });
  DamageInfo blow;
  blow.amount = 60;
  player.health->TakeDamage(blow);
  player.health->TakeDamage(blow);
  player.health->TakeDamage(blow);  // already dead
  // The second blow finds only 40 health left but is told with its full 60; the third finds the
  // player dead and is not told at all.
  EXPECT_EQ(taken, (std::vector<float>{60, 60}));
  EXPECT_TRUE(player.health->IsDead());
  // Called on the motor, but it refills the CharacterHealth on the same object.
  player.motor->RestoreHealth();
  EXPECT_FLOAT_EQ(player.health->currentHealth, player.health->maxHealth);
  EXPECT_FALSE(player.health->IsDead());
}

struct EquipCase {
  const char* operation;
  int entry;
};

class EquipOperations : public CharacterWorld, public ::testing::TestWithParam<EquipCase> {};

// The game calls these by name on the spawned player's item manager.
TEST_P(EquipOperations, EachEquipsItsFixedEntryInTheHand) {
  auto player = MakePlayer();
  int bowTaken = 0, bowPutAway = 0;
  player.items->onBowTaken.Add([&] { ++bowTaken; });
  player.items->onBowPutAway.Add([&] { ++bowPutAway; });
  // Starts with the bow in hand, so each operation below has something to replace.
  player.items->EquipItem(ItemManager::Bow);
  // The method is looked up by its text at run time, so renaming it breaks callers without a
  // compile error.
  ASSERT_TRUE(Registry::Call(*player.items, GetParam().operation, {}));
  EXPECT_EQ(player.items->entryInHand(), GetParam().entry);
  const bool bow = GetParam().entry == ItemManager::Bow;
  EXPECT_EQ(bowPutAway, bow ? 0 : 1) << "the bow went from the hand";
  EXPECT_EQ(player.items->bowInHand(), bow);
  ASSERT_TRUE(Registry::Call(*player.items, "PutAwayWeaponInHand", {}));
  EXPECT_EQ(player.items->entryInHand(), -1);
  // Holds for EquipBow as well: equipping the bow already in hand is not told as taking it again.
  EXPECT_EQ(bowTaken, 1);
}

INSTANTIATE_TEST_SUITE_P(Weapons, EquipOperations,
                         ::testing::Values(EquipCase{"EquipAxe", 0}, EquipCase{"EquipClub", 1},
                                           EquipCase{"EquipMace", 2}, EquipCase{"EquipSword", 3},
                                           EquipCase{"EquipHammer", 4}, EquipCase{"EquipBow", 6}),
                         [](const auto& info) { return std::string(info.param.operation); });

TEST(ItemManagerModels, OnlyTheWeaponInHandIsShownAndABadEntryChangesNothing) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  GameObject* axe = GameObject::Create("AxeModel");
  GameObject* sword = GameObject::Create("SwordModel");
  player.items->items[ItemManager::Axe].model = axe;
  player.items->items[ItemManager::Sword].model = sword;
  player.items->EquipAxe();
  EXPECT_TRUE(axe->activeSelf());
  player.items->EquipSword();
  EXPECT_FALSE(axe->activeSelf());
  EXPECT_TRUE(sword->activeSelf());
  // Out of range, so it is ignored and the sword stays in the hand.
  player.items->EquipItem(42);
  EXPECT_EQ(player.items->entryInHand(), ItemManager::Sword);
}

}  // namespace
}  // namespace torvu
