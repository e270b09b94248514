/*
 * The first ending reported decides the mission: it is recorded, its row of the table is written
 * to the shared mission flags, listeners are told, and the HUD is asked for the result screen if
 * the row wants one. Later endings leave the decision and the flags alone. They can still bring
 * the result screen when the deciding ending opened none. Forget clears the record so that another
 * mission can be decided in the same run.
 */
#include "game/mission/mission_ending.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/run_values.h"
#include "game/core/constants.h"
#include "game/mission/hud_menu_manager.h"

namespace torvu {
namespace {

// What an ending does to one mission flag.
enum class Write : unsigned char { Keep, Set, Clear };

// Negative so that opensResult can tell it from kAtOnce, which is zero and does open the screen.
constexpr float kNoResultScreen = -1;
constexpr float kAtOnce = 0;

// One ending: its name, the flags it writes and when the result screen comes.
struct EndingRule {
  MissionEnding ending;
  const char* name;
  // Keep leaves a flag as earlier code set it, so the outcome can also depend on values from
  // before the ending.
  Write gameOver, playerWin, levelMode, defendBase, timeOver;
  float resultAfter;  // seconds of game time; kAtOnce, or kNoResultScreen for none

  bool opensResult() const { return resultAfter >= 0; }
};

using enum Write;
// Every way a mission ends. The flags are the ones the result screen reads:
// isPlayerWin picks failed or won, isLevelMode the story result,
// isDefendBaseMode the defence's, isTimeOver the failed screen's reason; a
// mission over (isGameOver) stops the clock.
constexpr std::array<EndingRule, 9> kEndings = {{
    //                                                            over   win    story  base   time   result
    {MissionEnding::LevelComplete,     "the level completed",     Set,   Set,   Keep,  Keep,  Keep,  kNoResultScreen},
    {MissionEnding::LevelFail,         "the level failed",        Set,   Clear, Keep,  Keep,  Keep,  kNoResultScreen},
    {MissionEnding::AllEnemiesKilled,  "the last enemy killed",   Keep,  Set,   Set,   Keep,  Keep,  3},
    {MissionEnding::LastFlagReached,   "the last flag reached",   Set,   Set,   Set,   Keep,  Keep,  3},
    {MissionEnding::TaskCompleted,     "a task completed",        Set,   Set,   Set,   Keep,  Keep,  1},
    {MissionEnding::ForbiddenZoneLeft, "the forbidden zone left", Set,   Clear, Set,   Keep,  Keep,  1},
    {MissionEnding::TimeOver,          "the time running out",    Keep,  Clear, Keep,  Keep,  Set,   kAtOnce},
    {MissionEnding::PlayerDied,        "the player's death",      Set,   Clear, Set,   Keep,  Keep,  3},
    {MissionEnding::BaseReached,       "an enemy in the base",    Keep,  Set,   Keep,  Set,   Keep,  1},
}};

// RuleOf uses the enumeration value as an index, so a row out of place would apply another
// ending's flags. The check turns that into a build error; it takes BaseReached as the last value.
constexpr bool EveryEndingHasItsRow() {
  for (std::size_t i = 0; i < kEndings.size(); ++i)
    if (static_cast<std::size_t>(kEndings[i].ending) != i) return false;
  return true;
}
static_assert(EveryEndingHasItsRow() && kEndings.size() == static_cast<std::size_t>(MissionEnding::BaseReached) + 1,
              "kEndings lists every MissionEnding once, in the enumeration's order");

const EndingRule& RuleOf(MissionEnding ending) { return kEndings[static_cast<std::size_t>(ending)]; }

// The current mission's ending, for its run.
struct Record {
  // Empty while the mission is still undecided.
  std::optional<MissionEnding> decided;
  bool resultAsked = false;
  Event<MissionEnding> ended;
};

Record& CurrentRecord() { return RunValue<Record>(); }

void Apply(Write write, bool& flag) {
  if (write == Set) flag = true;
  else if (write == Clear) flag = false;
}

void WriteFlags(const EndingRule& rule) {
  MissionFlags& flags = Constants::Flags();
  Apply(rule.gameOver, flags.isGameOver);
  Apply(rule.playerWin, flags.isPlayerWin);
  Apply(rule.levelMode, flags.isLevelMode);
  Apply(rule.defendBase, flags.isDefendBaseMode);
  Apply(rule.timeOver, flags.isTimeOver);
}

std::string Asker(const Component* by) { return by ? LogPrefix(by) + ": " : std::string(); }

void AskForResult(const EndingRule& rule, const Component* by) {
  // Set before the HUD is looked up, so the request counts as made even when no HUD is there to
  // answer it.
  CurrentRecord().resultAsked = true;
  HudMenuManager* hud = HudMenuManager::Instance();
  if (!hud) {
    if (by) LogError(by, "found no HUD to open the result screen");
    else Log::Debug(std::string(rule.name) + " with no HUD to show the result");
    return;
  }
  if (rule.resultAfter == kAtOnce) hud->GameOver();
  else hud->GameOver(rule.resultAfter);
}

}  // namespace

const char* NameOf(MissionEnding ending) { return RuleOf(ending).name; }

// Returns true just for the call that decides the mission; by may be null and serves only the log.
bool EndMission(MissionEnding ending, const Component* by) {
  Record& record = CurrentRecord();
  const EndingRule& rule = RuleOf(ending);
  if (record.decided) {
    const std::string standing = NameOf(*record.decided);
    // If LevelFail decided the mission, no screen was asked for, so a PlayerDied that follows
    // opens it after 3 seconds. The flags stay those of LevelFail, and the return value is still
    // false.
    if (!record.resultAsked && rule.opensResult()) {
      Log::Debug(Asker(by) + rule.name + " brings the result screen of the mission ended by " + standing);
      AskForResult(rule, by);
    } else {
      Log::Debug(Asker(by) + rule.name + " changes nothing: the mission ended already by " + standing);
    }
    return false;
  }
  // The decision and the flags are in place before the event is raised, so handlers read the final
  // state and an ending reported by one of them cannot replace this one.
  record.decided = ending;
  WriteFlags(rule);
  Log::Debug(Asker(by) + "the mission ends by " + rule.name);
  record.ended.Raise(ending);
  if (rule.opensResult()) AskForResult(rule, by);
  return true;
}

std::optional<MissionEnding> MissionEnd::Decided() { return CurrentRecord().decided; }

Event<MissionEnding>& MissionEnd::onMissionEnded() { return CurrentRecord().ended; }

// Clears the decision and the result request only: handlers stay subscribed to the event, and the
// mission flags keep their values.
void MissionEnd::Forget() {
  Record& record = CurrentRecord();
  record.decided.reset();
  record.resultAsked = false;
}

}  // namespace torvu
