/*
 * Checks the mission flags and the matching of weapon tabs to weapons in hand. The flags are
 * reached through static names but their values belong to the engine that is running, so each test
 * needs a live engine before it touches one.
 */
#include "game/core/constants.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/core/weapon_types.h"

namespace torvu {
namespace {

class ConstantsTest : public ::testing::Test {
 protected:
  Engine engine;  // the flags are the run's
};

TEST_F(ConstantsTest, LevelCompleteWinsAndLeavesTheOtherFlags) {
  // Both flags are set to the opposite of what a careless win might write, so a change to either
  // would show.
  Constants::isLevelMode = false;
  Constants::isGameStarted = true;
  Constants::LevelComplete();
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_FALSE(Constants::isLevelMode) << "level complete leaves the story-level flag as it was";
  EXPECT_TRUE(Constants::isGameStarted);
}

TEST_F(ConstantsTest, LevelFailLosesEvenAfterAWin) {
  Constants::isPlayerWin = true;
  Constants::isLevelMode = true;
  Constants::LevelFail();
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
}

// Assigning through a pointer to const works because a flag is only a name for a value kept by the
// run. A flag left out of this table is not covered by the tests that loop over it.
constexpr const MissionFlag* kEveryFlag[] = {
    &Constants::isGameOver,       &Constants::isPlayerWin,  &Constants::isLevelMode,   &Constants::isPvPMode,
    &Constants::isDefendBaseMode, &Constants::isZombieMode, &Constants::isGameStarted, &Constants::isTimeOver};

TEST_F(ConstantsTest, ClearAllClearsEveryFlag) {
  for (const MissionFlag* flag : kEveryFlag) *flag = true;
  Constants::ClearAll();
  for (const MissionFlag* flag : kEveryFlag) EXPECT_FALSE(*flag);
}

TEST_F(ConstantsTest, EachNameReadsAndWritesItsOwnFlag) {
  for (const MissionFlag* written : kEveryFlag) {
    Constants::ClearAll();
    *written = true;
    // Exactly one flag set, and that one the flag written, means no two names share a value.
    int set = 0;
    for (const MissionFlag* flag : kEveryFlag) set += *flag ? 1 : 0;
    EXPECT_EQ(set, 1);
    EXPECT_TRUE(*written);
  }
}

// A new run (a test, a bot, a replay check in the same process) starts with
// every flag false, and one made inside another has flags of its own.
TEST(MissionFlagsOfARun, DoNotReachTheNextRunOrAnInnerOne) {
  {
    Engine first;
    for (const MissionFlag* flag : kEveryFlag) *flag = true;
  }
  Engine second;
  for (const MissionFlag* flag : kEveryFlag) EXPECT_FALSE(*flag);
  Constants::isPlayerWin = true;
  {
    // While the inner engine lives the names read and write its flags; when it ends, those of the
    // outer run are back as they were.
    Engine inner;
    EXPECT_FALSE(Constants::isPlayerWin);
    Constants::isGameOver = true;
  }
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_FALSE(Constants::isGameOver);
}

// The conversion is checked both ways, so the two enums must keep the same order: reordering one
// alone breaks a pair here.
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
