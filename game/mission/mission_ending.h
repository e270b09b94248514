#pragma once
// How a mission ends, decided in one place. Every rule that ends a mission
// asks EndMission with its ending: the last listed enemy killed, the last
// flag reached, a task zone completed, the forbidden zone left, the clock run
// out, the player's death, an enemy in the base, and the HUD's own
// LevelComplete and LevelFail (which a companion's death brings).
//
// The first ending decided in a mission stands. It writes its mission flags,
// raises onMissionEnded and has the HUD open the result screen after its
// delay. A later ending is logged and changes nothing, with one exception:
// when the ending that stands opens no result screen of its own (the HUD's
// LevelComplete and LevelFail), the next ending that would open one opens it,
// after its own delay, and still leaves the flags as the first one wrote
// them. The record is the run's and lasts until the next gameplay scene's
// HUD wakes (MissionEnd::Forget); the result screen clearing the flags does
// not undecide the mission.
#include <optional>

#include "engine/core/event.h"

namespace torvu {

class Component;

// Each has its row, in this order, in the table of mission_ending.cpp: the
// flags it writes and when the result screen comes.
enum class MissionEnding {
  LevelComplete,      // the HUD's: over and won, no result screen of its own
  LevelFail,          // the HUD's: over and lost, no result screen of its own
  AllEnemiesKilled,   // the story level's last listed enemy
  LastFlagReached,    // the last flag of a level won at its flags
  TaskCompleted,      // a task zone that wins the level
  ForbiddenZoneLeft,  // the player left a zone they must stay in
  TimeOver,           // the clock ran out, in a mode whose clock ends missions
  PlayerDied,         // the player's death, in every mode
  BaseReached,        // an enemy reached the defended base (or the Q key)
};

// The log's name of an ending ("the player's death").
const char* NameOf(MissionEnding ending);

// Ends the current mission with `ending` unless one was decided already (see
// above); `by` names the component that asked in the log and may be null.
// True when this call decided the mission.
bool EndMission(MissionEnding ending, const Component* by = nullptr);

class MissionEnd {
 public:
  // The ending that stands in the current mission, if any.
  static std::optional<MissionEnding> Decided();
  // Raised once a mission, when its ending is decided, after its flags are
  // written and before the result screen is asked for.
  static Event<MissionEnding>& onMissionEnded();
  // A new mission: nothing is decided.
  static void Forget();
};

}  // namespace torvu
