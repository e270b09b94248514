/*
 * Checks the game's global state flags and the conversion between the two weapon enums. The flags
 * are static and outlive a test, so the fixture clears them on both sides; each test sets the
 * flags it cares about to the opposite of the expected result, or to a value that must survive.
 */
#include "game/core/constants.h"

#include <gtest/gtest.h>

#include "game/core/weapon_types.h"

namespace torvu {
namespace {

class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override { Constants::ClearAll(); }
  void TearDown() override { Constants::ClearAll(); }
};

TEST_F(ConstantsTest, LevelCompleteWinsAndLeavesTheOtherFlags) {
  Constants::isLevelMode = false;
  Constants::isGameStarted = true;
  Constants::LevelComplete();
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_FALSE(Constants::isLevelMode) << "level complete leaves the story-level flag as it was";
  EXPECT_TRUE(Constants::isGameStarted);
}

TEST_F(ConstantsTest, LevelFailLosesEvenAfterAWin) {
  // Starts from a win so that the change to false can be seen.
  Constants::isPlayerWin = true;
  Constants::isLevelMode = true;
  Constants::LevelFail();
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
}

TEST_F(ConstantsTest, ClearAllClearsEveryFlag) {
  // The list is written by hand, so a new flag is covered only once it is added here. All are
  // raised first, since a flag that was already false would prove nothing.
  bool* flags[] = {&Constants::isGameOver,       &Constants::isPlayerWin,  &Constants::isLevelMode,
                   &Constants::isPvPMode,        &Constants::isDefendBaseMode, &Constants::isZombieMode,
                   &Constants::isGameStarted,    &Constants::isTimeOver};
  for (bool* flag : flags) *flag = true;
  Constants::ClearAll();
  for (bool* flag : flags) EXPECT_FALSE(*flag);
}

// Casting one enum straight to the other would be off by one, so code has to go through the two
// conversions, which must undo each other.
TEST(WeaponTypes, AWeaponInHandIsOneMoreThanItsTab) {
  const struct {
    SelectedWeaponType tab;
    CurrentlyEquipedWeapon inHand;
  } pairs[] = {{SelectedWeaponType::Axe, CurrentlyEquipedWeapon::Axe},
               {SelectedWeaponType::Club, CurrentlyEquipedWeapon::Club},
               {SelectedWeaponType::Mace, CurrentlyEquipedWeapon::Mace},
               {SelectedWeaponType::Sword, CurrentlyEquipedWeapon::Sword},
               {SelectedWeaponType::Hammer, CurrentlyEquipedWeapon::Hammer},
               {SelectedWeaponType::Bow, CurrentlyEquipedWeapon::Bow}};
  for (const auto& pair : pairs) {
    EXPECT_EQ(static_cast<int>(pair.inHand), static_cast<int>(pair.tab) + 1);
    EXPECT_EQ(ToEquipedWeapon(pair.tab), pair.inHand);
    EXPECT_EQ(ToSelectedWeaponType(pair.inHand), pair.tab);
  }
}

}  // namespace
}  // namespace torvu
