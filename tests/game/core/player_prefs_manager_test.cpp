/*
 * Checks the game's named preference operations against the raw store beneath them. A table pairs
 * each int key with its getter and setter and drives four tests: unset keys read zero, operations
 * do not share a key, values survive reopening the file, and setters either add or overwrite. The
 * other tests cover text and float values, keys with a horse index, arithmetic at the int limits,
 * the one value that means yes, and erasing. The store is reached through static calls, so each
 * test first opens it in a temporary folder of its own.
 */
#include "game/core/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

class PlayerPrefsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(folder.path())); }

  // Declared before the engine, so it is destroyed after it: the folder still exists while the
  // engine shuts down.
  testing::TempFolder folder;
  Engine engine;
};

struct IntKey {
  const char* key;
  std::function<int()> get;
  std::function<void(int)> set;
  // True where set adds its argument to the stored value, false where it replaces it. On an unset
  // key both give the same result, so tests that write once to an empty store can treat all keys
  // alike.
  bool adds;
};

// Every int key, with the operations that read and write it.
std::vector<IntKey> IntKeys() {
  // The keys are written out as text so that a changed key in the manager fails here; a store
  // saved under the old key would otherwise read as unset. Some differ from their operations: the
  // bloom color is kept under AmbientColor, the level-up menu under LevelUp.
  return {
      {"FirstRunTorvu", Prefs::GetFirstRun, Prefs::SetFirstRun, false},
      {"Sound", Prefs::GetSound, Prefs::SetSound, false},
      {"AmbientColor", Prefs::GetBloomColor, Prefs::SetBloomColor, false},
      {"Quality", Prefs::GetQuality, Prefs::SetQuality, false},
      {"IsPlayerNameSet", Prefs::GetIsPlayerNameSet, Prefs::SetIsPlayerNameSet, false},
      {"Cash", Prefs::GetCash, Prefs::SetCash, true},
      {"Mode", Prefs::GetMode, Prefs::SetMode, false},
      {"CurrentLevelOfStoryOne", Prefs::GetCurrentLevelOfStoryOne, Prefs::SetCurrentLevelOfStoryOne, false},
      {"CurrentLevelOfStoryTwo", Prefs::GetCurrentLevelOfStoryTwo, Prefs::SetCurrentLevelOfStoryTwo, false},
      {"LevelsOfStory_One", Prefs::GetLevelsOfStory_One, Prefs::SetLevelsOfStory_One, false},
      {"LevelsOfStory_Two", Prefs::GetLevelsOfStory_Two, Prefs::SetLevelsOfStory_Two, false},
      {"CurrentlySelectedAxe", Prefs::GetCurrentlySelectedAxe, Prefs::SetCurrentlySelectedAxe, false},
      {"CurrentlySelectedClub", Prefs::GetCurrentlySelectedClub, Prefs::SetCurrentlySelectedClub, false},
      {"CurrentlySelectedMace", Prefs::GetCurrentlySelectedMace, Prefs::SetCurrentlySelectedMace, false},
      {"CurrentlySelectedSword", Prefs::GetCurrentlySelectedSword, Prefs::SetCurrentlySelectedSword, false},
      {"CurrentlySelectedHammer", Prefs::GetCurrentlySelectedHammer, Prefs::SetCurrentlySelectedHammer, false},
      {"CurrentlySelectedBow", Prefs::GetCurrentlySelectedBow, Prefs::SetCurrentlySelectedBow, false},
      {"CurrentlySelectedCharacter", Prefs::GetCurrentlySelectedCharacter, Prefs::SetCurrentlySelectedCharacter, false},
      {"CurrentlySelectedHorse", Prefs::GetCurrentlySelectedHorse, Prefs::SetCurrentlySelectedHorse, false},
      {"RateGame", Prefs::GetRateGame, Prefs::SetRateGame, false},
      {"FAR", Prefs::GetFAR, Prefs::SetFAR, false},
      {"TotalEnemyKilled", Prefs::GetTotalEnemyKilled, Prefs::SetTotalEnemyKilled, true},
      {"ZombieKilled", Prefs::GetZombieKilled, Prefs::SetZombieKilled, true},
      {"Next", Prefs::GetNext, Prefs::SetNext, false},
      {"LevelUp", Prefs::GetShowLevelUpMenu, Prefs::SetShowLevelUpMenu, false},
      {"CurrentPlayerLevel", Prefs::GetCurrentPlayerLevel, Prefs::SetCurrentPlayerLevel, false},
      {"Experience", Prefs::GetExperience, Prefs::SetExperience, true},
      {"Language", Prefs::GetLanguage, Prefs::SetLanguage, false},
      {"Energy", Prefs::GetEnergy, Prefs::SetEnergy, false},
      {"EnergyPurchased", Prefs::GetEnergyPurchased, Prefs::SetEnergyPurchased, false},
      {"GrenadeCount", Prefs::GetGrenadeCount, Prefs::SetGrenadeCount, true},
      {"HealthKitCount", Prefs::GetHealthCountCount, Prefs::SetHealthCount, true},
  };
}

TEST_F(PlayerPrefsManagerTest, AFreshStoreReadsZeroEverywhere) {
  for (const IntKey& each : IntKeys()) EXPECT_EQ(each.get(), 0) << each.key;
  // Horse keys take an index, so they are not in the table and are checked by hand.
  EXPECT_EQ(Prefs::GetUnlockHorse(0), 0);
  EXPECT_EQ(Prefs::GetSensitivity(), 0.0f);
  EXPECT_EQ(Prefs::GetPlayerName(), "");
}

TEST_F(PlayerPrefsManagerTest, EachOperationUsesItsOwnKey) {
  // Each key gets a different value: FirstRunTorvu 8, Sound 9, and so on to Cash with 13. Setters
  // that add work as well, because the store starts empty and 0 + 13 is 13.
  int value = 7;
  for (const IntKey& each : IntKeys()) {
    each.set(++value);
    EXPECT_EQ(PlayerPrefs::GetInt(each.key), value) << each.key;
    EXPECT_EQ(each.get(), value) << each.key;
  }
  // No two operations share a key: every value written is still there.
  value = 7;
  for (const IntKey& each : IntKeys()) EXPECT_EQ(PlayerPrefs::GetInt(each.key), ++value) << each.key;
}

// The store of the running game reads only the keys the game registered:
// each of its keys must come back from the file.
TEST_F(PlayerPrefsManagerTest, EveryKeyIsReadBackFromTheFile) {
  // No value is zero, so a key that was not read back cannot pass as one that was. The second loop
  // counts up again from 11 and relies on the table keeping its order.
  int value = 11;
  for (const IntKey& each : IntKeys()) each.set(value++);
  Prefs::SetPlayerName("Brynja");
  Prefs::SetSensitivity(2.25f);
  // Indexed keys have to be known to the reopened store too, the first index as well as a later
  // one.
  Prefs::SetUnlockHorse(0, Prefs::Yes);
  Prefs::SetUnlockHorse(5, Prefs::Yes);
  ASSERT_TRUE(PlayerPrefs::Open(folder.path()));  // commits, then reads the file again
  value = 11;
  for (const IntKey& each : IntKeys()) EXPECT_EQ(each.get(), value++) << each.key;
  EXPECT_EQ(Prefs::GetPlayerName(), "Brynja");
  EXPECT_EQ(Prefs::GetSensitivity(), 2.25f);
  EXPECT_EQ(Prefs::GetUnlockHorse(0), Prefs::Yes);
  EXPECT_EQ(Prefs::GetUnlockHorse(5), Prefs::Yes);
}

TEST_F(PlayerPrefsManagerTest, CountersAddAndOtherWritesOverwrite) {
  for (const IntKey& each : IntKeys()) {
    // From an unset key, a counter goes 0 + 5 + 4 = 9, while the other keys keep the last write,
    // 4.
    each.set(5);
    each.set(4);
    EXPECT_EQ(each.get(), each.adds ? 9 : 4) << each.key;
  }
}

TEST_F(PlayerPrefsManagerTest, TextAndNumberKeys) {
  Prefs::SetPlayerName("Torvu Valkar");
  Prefs::SetSensitivity(1.5f);
  // Read through the raw store first, then through the manager, so that a setter and a getter
  // sharing a wrong key would not pass.
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Torvu Valkar");
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 1.5f);
  EXPECT_EQ(Prefs::GetPlayerName(), "Torvu Valkar");
  EXPECT_EQ(Prefs::GetSensitivity(), 1.5f);
}

// Amounts may go below zero, but a result outside the int range stops at the nearest limit instead
// of wrapping round.
TEST_F(PlayerPrefsManagerTest, ArithmeticNeverClampsAtZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    const char* key;
    int stored;
    std::function<void()> change;
    int expected;
  };
  // At the limits, kMax - 10 + 100 would be 90 too high and stops at kMax. DeductCash(kMin) from 0
  // would give kMax + 1, one more than an int holds, so it stops at kMax too. Negating the amount
  // as an int before adding it would overflow in that case.
  const Case cases[] = {
      {"SetCash -50 lowers the cash", "Cash", 120, [] { Prefs::SetCash(-50); }, 70},
      {"SetCash -50 may go below zero", "Cash", 20, [] { Prefs::SetCash(-50); }, -30},
      {"DeductCash subtracts", "Cash", 500, [] { Prefs::DeductCash(200); }, 300},
      {"DeductCash more than stored", "Cash", 100, [] { Prefs::DeductCash(150); }, -50},
      {"DeductCash of a negative amount adds", "Cash", 100, [] { Prefs::DeductCash(-25); }, 125},
      {"SetHealthCount -1 from 0", "HealthKitCount", 0, [] { Prefs::SetHealthCount(-1); }, -1},
      {"SetGrenadeCount adds", "GrenadeCount", 3, [] { Prefs::SetGrenadeCount(2); }, 5},
      {"a huge balance does not wrap into debt", "Cash", kMax - 10, [] { Prefs::SetCash(100); }, kMax},
      {"a deep debt does not wrap into riches", "Cash", kMin + 10, [] { Prefs::DeductCash(100); }, kMin},
      {"deducting the lowest int", "Cash", 0, [] { Prefs::DeductCash(kMin); }, kMax},
      {"experience near the top", "Experience", kMax, [] { Prefs::SetExperience(1); }, kMax},
  };
  for (const Case& c : cases) {
    // Written through the raw store because SetCash and the other counters would add to what the
    // previous case left.
    PlayerPrefs::SetInt(c.key, c.stored);
    c.change();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected) << c.what;
  }
}

TEST_F(PlayerPrefsManagerTest, HorseKeysCarryTheIndexWithoutLeadingZeros) {
  Prefs::SetUnlockHorse(10, Prefs::Yes);
  Prefs::SetUnlockHorse(2, Prefs::Yes);
  EXPECT_TRUE(PlayerPrefs::HasKey("UnlockHorse10"));
  EXPECT_TRUE(PlayerPrefs::HasKey("UnlockHorse2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UnlockHorse010"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UnlockHorse02"));
  EXPECT_EQ(Prefs::GetUnlockHorse(10), Prefs::Yes);
  // Index 1 is the start of "10", so this fails if keys are matched by prefix instead of as a
  // whole.
  EXPECT_EQ(Prefs::GetUnlockHorse(1), 0) << "horse 1 is not horse 10";
  EXPECT_EQ(Prefs::UnlockHorseKey(0), "UnlockHorse0");
}

TEST_F(PlayerPrefsManagerTest, OnlyThreeMeansYes) {
  // Yes is stored as 3, not as 1, so a flag must go through IsYes; testing it for non-zero would
  // take 1, 2, 4 and -3 for yes.
  const struct {
    int stored;
    bool yes;
  } cases[] = {{3, true}, {0, false}, {1, false}, {2, false}, {4, false}, {-3, false}};
  for (const auto& c : cases) {
    Prefs::SetSound(c.stored);
    EXPECT_EQ(Prefs::IsYes(Prefs::GetSound()), c.yes) << "Sound stored as " << c.stored;
  }
}

TEST_F(PlayerPrefsManagerTest, DeleteAllDataErasesEveryKey) {
  Prefs::SetCash(100);
  Prefs::SetPlayerName("Torvu Valkar");
  Prefs::SetUnlockHorse(3, Prefs::Yes);
  Prefs::DeleteAllData();
  // HasKey is asked because a key that was merely set to zero would read the same as an erased
  // one.
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UnlockHorse3"));
  EXPECT_EQ(Prefs::GetCash(), 0);
}

}  // namespace
}  // namespace torvu
