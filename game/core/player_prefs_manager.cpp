/*
 * Turns typed getters and setters into reads and writes on the engine's string-keyed preference
 * store, keeping no copy of its own. Plain values go through Read and Write, so the last write
 * wins. Counters go through Add, which reads the stored int, adds in 64 bits and writes back a sum
 * held within int range. The registration block declares keys with their value kinds, so a new
 * fixed key needs its constant, its accessors and an entry there that agree on the kind.
 */
#include "game/core/player_prefs_manager.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_keys.h"

namespace torvu {

namespace {
// Far more horses than the game sells: their unlock keys are read at start.
constexpr int kMostHorses = 1000;

int Read(std::string_view key) { return PlayerPrefs::GetInt(key); }
void Write(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }

// The sum held at the int limits: a huge balance never wraps round into debt.
int SaturatedSum(std::int64_t stored, std::int64_t change) {
  // The limits are 64-bit so that the comparisons below happen before anything is narrowed.
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  // Both terms start as ints, so this sum cannot overflow 64 bits: 2147483600 + 100 gives
  // 2147483700, which the next line holds at 2147483647.
  const std::int64_t sum = stored + change;
  // The cast loses nothing, because the value has already been brought inside the int32 range.
  return static_cast<int>(sum < kLowest ? kLowest : sum > kHighest ? kHighest : sum);
}

// A read followed by a write, not one atomic step, so two threads adding to the same key could
// lose an amount. The amount is 64-bit so that a negated int always fits.
void Add(std::string_view key, std::int64_t amount) { Write(key, SaturatedSum(Read(key), amount)); }

}  // namespace

TORVU_PREFERENCE_KEYS(keys) {
  using P = PlayerPrefsManager;
  // Flags, counters, levels and selected indices are all stored as ints, which is why they share
  // one list. A key belongs here only if its accessors use Read, Write or Add.
  for (std::string_view key :
       {P::FirstRunPref, P::Sound, P::BloomColor, P::Quality, P::IsPlayerNameSet, P::Cash, P::Mode,
        P::CurrentLevelOfStoryOne, P::CurrentLevelOfStoryTwo, P::LevelsOfStory_One, P::LevelsOfStory_Two,
        P::CurrentlySelectedAxe, P::CurrentlySelectedClub, P::CurrentlySelectedMace, P::CurrentlySelectedSword,
        P::CurrentlySelectedHammer, P::CurrentlySelectedBow, P::CurrentlySelectedCharacter, P::CurrentlySelectedHorse,
        P::RateGame, P::FAR, P::TotalEnemyKilled, P::ZombieKilled, P::NextPref, P::LevelUpPref, P::CurrentPlayerLevel,
        P::Experience, P::Language, P::Energy, P::EnergyPurchased, P::GrenadePref, P::HealthKitPref})
    keys.Add(key, PreferenceKind::Int);
  // The kind must match the accessors: the name goes through GetString and SetString.
  keys.Add(P::PlayerName, PreferenceKind::String);
  keys.Add(P::Sensitivity, PreferenceKind::Float);
  // Horse flags have one key per index, so they are declared as a prefix and a count. The prefix
  // must stay the one UnlockHorseKey builds on.
  keys.AddIndexed(P::UnlockHorse, PreferenceKind::Int, kMostHorses);
}

std::string PlayerPrefsManager::UnlockHorseKey(int index) { return std::string(UnlockHorse) + std::to_string(index); }
std::string PlayerPrefsManager::KeyBindingKey(std::string_view action) {
  return std::string(KeyBinding).append(action);
}
std::string PlayerPrefsManager::GetKeyBinding(std::string_view action) {
  return PlayerPrefs::GetString(KeyBindingKey(action));
}
void PlayerPrefsManager::SetKeyBinding(std::string_view action, std::string_view keyName) {
  PlayerPrefs::SetString(KeyBindingKey(action), keyName);
}
// Deletes the entry instead of storing a name, which returns the action to its own key.
void PlayerPrefsManager::ClearKeyBinding(std::string_view action) { PlayerPrefs::DeleteKey(KeyBindingKey(action)); }

int PlayerPrefsManager::GetFirstRun() { return Read(FirstRunPref); }
// A flag of another kind was written by something else than the first run's
// defaults, but written: the store holds a player's values (the store logged
// the damaged flag when it read it).
bool PlayerPrefsManager::IsFirstRun() {
  // An empty result means the flag was never written, which a plain int read could not tell apart
  // from a stored 0.
  const std::optional<PreferenceKind> kind = PlayerPrefs::KindOf(FirstRunPref);
  // The kind is tested first, so the value is read only when it is an int. An absent flag or 0
  // gives true; the 3 that Splash writes, or any other nonzero int, gives false.
  return !kind || (*kind == PreferenceKind::Int && GetFirstRun() == 0);
}
// Storing 0 makes the next Splash treat the start as a first run, which erases the whole store.
void PlayerPrefsManager::SetFirstRun(int value) { Write(FirstRunPref, value); }
int PlayerPrefsManager::GetSound() { return Read(Sound); }
void PlayerPrefsManager::SetSound(int value) { Write(Sound, value); }
// The stored key is "AmbientColor", not the constant's name; changing that string would leave
// saved values unread.
int PlayerPrefsManager::GetBloomColor() { return Read(BloomColor); }
void PlayerPrefsManager::SetBloomColor(int value) { Write(BloomColor, value); }
int PlayerPrefsManager::GetQuality() { return Read(Quality); }
void PlayerPrefsManager::SetQuality(int value) { Write(Quality, value); }
std::string PlayerPrefsManager::GetPlayerName() { return PlayerPrefs::GetString(PlayerName); }
void PlayerPrefsManager::SetPlayerName(std::string_view name) { PlayerPrefs::SetString(PlayerName, name); }
int PlayerPrefsManager::GetIsPlayerNameSet() { return Read(IsPlayerNameSet); }
void PlayerPrefsManager::SetIsPlayerNameSet(int value) { Write(IsPlayerNameSet, value); }

int PlayerPrefsManager::GetCash() { return Read(Cash); }
// With 100 stored, SetCash(50) leaves 150 and SetCash(0) leaves 100. An exact balance needs the
// key erased first, as the first-run defaults do.
void PlayerPrefsManager::SetCash(int amount) { Add(Cash, amount); }
// Widened before the minus sign, because negating the lowest int would overflow an int. With 30
// stored, deducting 50 leaves -20, so a caller that forbids debt must check the balance first.
void PlayerPrefsManager::DeductCash(int amount) { Add(Cash, -static_cast<std::int64_t>(amount)); }

int PlayerPrefsManager::GetMode() { return Read(Mode); }
void PlayerPrefsManager::SetMode(int mode) { Write(Mode, mode); }
// The level-task zones read this when something enters them, so it must hold the level being
// played by then.
int PlayerPrefsManager::GetCurrentLevelOfStoryOne() { return Read(CurrentLevelOfStoryOne); }
void PlayerPrefsManager::SetCurrentLevelOfStoryOne(int level) { Write(CurrentLevelOfStoryOne, level); }
int PlayerPrefsManager::GetCurrentLevelOfStoryTwo() { return Read(CurrentLevelOfStoryTwo); }
void PlayerPrefsManager::SetCurrentLevelOfStoryTwo(int level) { Write(CurrentLevelOfStoryTwo, level); }
int PlayerPrefsManager::GetLevelsOfStory_One() { return Read(LevelsOfStory_One); }
void PlayerPrefsManager::SetLevelsOfStory_One(int levels) { Write(LevelsOfStory_One, levels); }
int PlayerPrefsManager::GetLevelsOfStory_Two() { return Read(LevelsOfStory_Two); }
void PlayerPrefsManager::SetLevelsOfStory_Two(int levels) { Write(LevelsOfStory_Two, levels); }

int PlayerPrefsManager::GetCurrentlySelectedAxe() { return Read(CurrentlySelectedAxe); }
// The index is stored unchecked, here and in the other selection setters; keeping it within the
// list it selects from is the caller's job.
void PlayerPrefsManager::SetCurrentlySelectedAxe(int index) { Write(CurrentlySelectedAxe, index); }
int PlayerPrefsManager::GetCurrentlySelectedClub() { return Read(CurrentlySelectedClub); }
void PlayerPrefsManager::SetCurrentlySelectedClub(int index) { Write(CurrentlySelectedClub, index); }
int PlayerPrefsManager::GetCurrentlySelectedMace() { return Read(CurrentlySelectedMace); }
void PlayerPrefsManager::SetCurrentlySelectedMace(int index) { Write(CurrentlySelectedMace, index); }
int PlayerPrefsManager::GetCurrentlySelectedSword() { return Read(CurrentlySelectedSword); }
void PlayerPrefsManager::SetCurrentlySelectedSword(int index) { Write(CurrentlySelectedSword, index); }
int PlayerPrefsManager::GetCurrentlySelectedHammer() { return Read(CurrentlySelectedHammer); }
void PlayerPrefsManager::SetCurrentlySelectedHammer(int index) { Write(CurrentlySelectedHammer, index); }
int PlayerPrefsManager::GetCurrentlySelectedBow() { return Read(CurrentlySelectedBow); }
void PlayerPrefsManager::SetCurrentlySelectedBow(int index) { Write(CurrentlySelectedBow, index); }
int PlayerPrefsManager::GetCurrentlySelectedCharacter() { return Read(CurrentlySelectedCharacter); }
void PlayerPrefsManager::SetCurrentlySelectedCharacter(int index) { Write(CurrentlySelectedCharacter, index); }
int PlayerPrefsManager::GetCurrentlySelectedHorse() { return Read(CurrentlySelectedHorse); }
void PlayerPrefsManager::SetCurrentlySelectedHorse(int index) { Write(CurrentlySelectedHorse, index); }
// Returns the raw int, so test it with IsYes: a stored 1 does not count as unlocked.
int PlayerPrefsManager::GetUnlockHorse(int index) { return Read(UnlockHorseKey(index)); }
void PlayerPrefsManager::SetUnlockHorse(int index, int value) { Write(UnlockHorseKey(index), value); }

int PlayerPrefsManager::GetRateGame() { return Read(RateGame); }
void PlayerPrefsManager::SetRateGame(int value) { Write(RateGame, value); }
float PlayerPrefsManager::GetSensitivity() { return PlayerPrefs::GetFloat(Sensitivity); }
void PlayerPrefsManager::SetSensitivity(float value) { PlayerPrefs::SetFloat(Sensitivity, value); }
int PlayerPrefsManager::GetFAR() { return Read(FAR); }
void PlayerPrefsManager::SetFAR(int distance) { Write(FAR, distance); }

int PlayerPrefsManager::GetTotalEnemyKilled() { return Read(TotalEnemyKilled); }
// Takes the kills to add, not the new total: with 40 stored, passing 2 leaves 42.
void PlayerPrefsManager::SetTotalEnemyKilled(int amount) { Add(TotalEnemyKilled, amount); }
int PlayerPrefsManager::GetZombieKilled() { return Read(ZombieKilled); }
void PlayerPrefsManager::SetZombieKilled(int amount) { Add(ZombieKilled, amount); }

int PlayerPrefsManager::GetNext() { return Read(NextPref); }
// Splash writes 0 here on each Awake, so a target does not outlast a restart through that scene.
void PlayerPrefsManager::SetNext(int target) { Write(NextPref, target); }
int PlayerPrefsManager::GetShowLevelUpMenu() { return Read(LevelUpPref); }
void PlayerPrefsManager::SetShowLevelUpMenu(int value) { Write(LevelUpPref, value); }
int PlayerPrefsManager::GetCurrentPlayerLevel() { return Read(CurrentPlayerLevel); }
void PlayerPrefsManager::SetCurrentPlayerLevel(int level) { Write(CurrentPlayerLevel, level); }
int PlayerPrefsManager::GetExperience() { return Read(Experience); }
// Adds, while SetCurrentPlayerLevel above overwrites; passing a new total here would count the old
// experience twice.
void PlayerPrefsManager::SetExperience(int amount) { Add(Experience, amount); }
int PlayerPrefsManager::GetLanguage() { return Read(Language); }
void PlayerPrefsManager::SetLanguage(int language) { Write(Language, language); }
int PlayerPrefsManager::GetEnergy() { return Read(Energy); }
// Overwrites, unlike cash: spending energy means reading it, subtracting and writing the result
// back.
void PlayerPrefsManager::SetEnergy(int energy) { Write(Energy, energy); }
int PlayerPrefsManager::GetEnergyPurchased() { return Read(EnergyPurchased); }
void PlayerPrefsManager::SetEnergyPurchased(int value) { Write(EnergyPurchased, value); }

int PlayerPrefsManager::GetGrenadeCount() { return Read(GrenadePref); }
void PlayerPrefsManager::SetGrenadeCount(int amount) { Add(GrenadePref, amount); }
int PlayerPrefsManager::GetHealthCountCount() { return Read(HealthKitPref); }
void PlayerPrefsManager::SetHealthCount(int amount) { Add(HealthKitPref, amount); }

// The first-run flag goes too, so IsFirstRun is true afterwards until SetFirstRun stores a nonzero
// value.
void PlayerPrefsManager::DeleteAllData() { PlayerPrefs::DeleteAll(); }

}  // namespace torvu
