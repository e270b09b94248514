#pragma once
// What the player's death means to a mission, in every mode: it is over and
// lost, and shown as a story level's result 3 s later (MissionEnding::
// PlayerDied). The character package reports the death; this rule is the
// game's one listener for it in a run, installed when the run starts
// (InstallGameRules).
namespace torvu {

class PlayerDeathRule {
 public:
  // Ends the current mission by the player's death.
  static void Apply();
  // Listens to the current run's player-death event; installing again in the
  // same run replaces the earlier listener, so the rule runs once a death.
  static void Install();
};

}  // namespace torvu
