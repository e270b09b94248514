#pragma once
// Every persistent value of the game, one read and one write per key, on the
// engine's preference store. The key strings are the stored format.
//
// Yes/no values are ints: yes is 3, no is 0, and readers compare with 3, so
// an absent key or any other value means no. Counters change by adding: their
// setters add the amount to the stored value (DeductCash subtracts), never
// clamping at zero. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace torvu {

class PlayerPrefsManager {
 public:
  // Test with IsYes, not for nonzero: a stored 1 is true to C++ but means no here.
  static constexpr int Yes = 3;
  static constexpr int No = 0;
  static bool IsYes(int value) { return value == Yes; }

  static constexpr std::string_view FirstRunPref = "FirstRunTorvu";
  static constexpr std::string_view Sound = "Sound";
  static constexpr std::string_view BloomColor = "AmbientColor";
  static constexpr std::string_view Quality = "Quality";
  static constexpr std::string_view PlayerName = "PlayerName";
  static constexpr std::string_view IsPlayerNameSet = "IsPlayerNameSet";
  static constexpr std::string_view Cash = "Cash";
  static constexpr std::string_view Mode = "Mode";
  static constexpr std::string_view CurrentLevelOfStoryOne = "CurrentLevelOfStoryOne";
  static constexpr std::string_view CurrentLevelOfStoryTwo = "CurrentLevelOfStoryTwo";
  static constexpr std::string_view LevelsOfStory_One = "LevelsOfStory_One";
  static constexpr std::string_view LevelsOfStory_Two = "LevelsOfStory_Two";
  static constexpr std::string_view CurrentlySelectedAxe = "CurrentlySelectedAxe";
  static constexpr std::string_view CurrentlySelectedClub = "CurrentlySelectedClub";
  static constexpr std::string_view CurrentlySelectedMace = "CurrentlySelectedMace";
  static constexpr std::string_view CurrentlySelectedSword = "CurrentlySelectedSword";
  static constexpr std::string_view CurrentlySelectedHammer = "CurrentlySelectedHammer";
  static constexpr std::string_view CurrentlySelectedBow = "CurrentlySelectedBow";
  static constexpr std::string_view CurrentlySelectedCharacter = "CurrentlySelectedCharacter";
  static constexpr std::string_view CurrentlySelectedHorse = "CurrentlySelectedHorse";
  static constexpr std::string_view UnlockHorse = "UnlockHorse";  // followed by the horse's index
  static constexpr std::string_view RateGame = "RateGame";
  static constexpr std::string_view Sensitivity = "Sensitivity";
  static constexpr std::string_view FAR = "FAR";
  static constexpr std::string_view TotalEnemyKilled = "TotalEnemyKilled";
  static constexpr std::string_view ZombieKilled = "ZombieKilled";
  static constexpr std::string_view NextPref = "Next";
  static constexpr std::string_view LevelUpPref = "LevelUp";
  static constexpr std::string_view CurrentPlayerLevel = "CurrentPlayerLevel";
  static constexpr std::string_view Experience = "Experience";
  static constexpr std::string_view Language = "Language";
  static constexpr std::string_view Energy = "Energy";
  static constexpr std::string_view EnergyPurchased = "EnergyPurchased";
  static constexpr std::string_view GrenadePref = "GrenadeCount";
  static constexpr std::string_view HealthKitPref = "HealthKitCount";
  static constexpr std::string_view KeyBinding = "KeyBinding_";  // followed by the action's name

  // "UnlockHorse" and the index in decimal digits: UnlockHorse10, never UnlockHorse010.
  static std::string UnlockHorseKey(int index);
  // "KeyBinding_" and the action: KeyBinding_Jump.
  static std::string KeyBindingKey(std::string_view action);

  static int GetFirstRun();
  // The first-run flag is absent or holds the int 0. A flag that holds
  // another kind of value (text, a real) was damaged, not never written.
  static bool IsFirstRun();
  static void SetFirstRun(int value);
  static int GetSound();
  static void SetSound(int value);
  static int GetBloomColor();
  static void SetBloomColor(int value);
  static int GetQuality();
  static void SetQuality(int value);
  static std::string GetPlayerName();
  static void SetPlayerName(std::string_view name);
  static int GetIsPlayerNameSet();
  static void SetIsPlayerNameSet(int value);

  static int GetCash();
  // With 100 stored, SetCash(250) leaves 350. To reach an exact balance, pass the difference from
  // GetCash().
  static void SetCash(int amount);  // adds
  // Takes the amount as a positive number. 30 less 50 leaves -20, so a caller that sells something
  // has to compare the price with GetCash() first.
  static void DeductCash(int amount);

  static int GetMode();
  static void SetMode(int mode);
  // LevelTask and LevelSecondTask branch on this number at the moment the player walks in, so it
  // has to be stored before the level is played.
  static int GetCurrentLevelOfStoryOne();
  static void SetCurrentLevelOfStoryOne(int level);
  static int GetCurrentLevelOfStoryTwo();
  static void SetCurrentLevelOfStoryTwo(int level);
  static int GetLevelsOfStory_One();
  static void SetLevelsOfStory_One(int levels);
  static int GetLevelsOfStory_Two();
  static void SetLevelsOfStory_Two(int levels);

  // Each weapon kind remembers its own index, so choosing another axe leaves the chosen sword as
  // it was. The first run sets them all to 0.
  static int GetCurrentlySelectedAxe();
  static void SetCurrentlySelectedAxe(int index);
  static int GetCurrentlySelectedClub();
  static void SetCurrentlySelectedClub(int index);
  static int GetCurrentlySelectedMace();
  static void SetCurrentlySelectedMace(int index);
  static int GetCurrentlySelectedSword();
  static void SetCurrentlySelectedSword(int index);
  static int GetCurrentlySelectedHammer();
  static void SetCurrentlySelectedHammer(int index);
  static int GetCurrentlySelectedBow();
  static void SetCurrentlySelectedBow(int index);
  static int GetCurrentlySelectedCharacter();
  static void SetCurrentlySelectedCharacter(int index);
  static int GetCurrentlySelectedHorse();
  static void SetCurrentlySelectedHorse(int index);
  // Every horse has its own yes/no entry, index 0 under "UnlockHorse0". The first run writes yes
  // for horse 0 alone; the others read as no until something unlocks them.
  static int GetUnlockHorse(int index);
  static void SetUnlockHorse(int index, int value);

  static int GetRateGame();
  static void SetRateGame(int value);
  static float GetSensitivity();
  static void SetSensitivity(float value);
  static int GetFAR();
  static void SetFAR(int distance);

  static int GetTotalEnemyKilled();
  // Pass the new kills, not the new total: with 40 stored, passing 41 gives 81.
  static void SetTotalEnemyKilled(int amount);  // adds
  static int GetZombieKilled();
  static void SetZombieKilled(int amount);  // adds

  // Splash puts this back to 0 each time it wakes, so a target does not carry over to the next
  // start.
  static int GetNext();
  static void SetNext(int target);
  static int GetShowLevelUpMenu();
  static void SetShowLevelUpMenu(int value);
  static int GetCurrentPlayerLevel();
  static void SetCurrentPlayerLevel(int level);
  static int GetExperience();
  // Passing 0 changes nothing and is no reset; with 50 stored, it takes -50 to get back to 0.
  static void SetExperience(int amount);  // adds
  static int GetLanguage();
  static void SetLanguage(int language);
  static int GetEnergy();
  // Replaces the stored value, unlike the counters, so spending one means writing GetEnergy() - 1.
  static void SetEnergy(int energy);
  static int GetEnergyPurchased();
  static void SetEnergyPurchased(int value);

  static int GetGrenadeCount();
  // Throwing one adds -1. The count can go negative, so check that it is above zero before
  // spending.
  static void SetGrenadeCount(int amount);  // adds
  static int GetHealthCountCount();
  static void SetHealthCount(int amount);  // adds; using a kit adds -1

  // The name of the key the player bound to an action ("space"); empty when
  // the action keeps its own key.
  static std::string GetKeyBinding(std::string_view action);
  static void SetKeyBinding(std::string_view action, std::string_view keyName);
  static void ClearKeyBinding(std::string_view action);

  // Erases every key of the store (the saved-game file is not touched).
  static void DeleteAllData();
};

}  // namespace torvu
