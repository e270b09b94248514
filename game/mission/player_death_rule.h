#pragma once
// What the player's death means to a mission, in every mode: it is over,
// lost, and shown as a story level's result 3 s later. The character package
// reports the death; this rule is the game's one listener for it, installed
// when the game starts (and again after the package's events were cleared).
namespace torvu {

class PlayerDeathRule {
 public:
  // The mission flags, then the HUD's result screen after the delay; without
  // a HUD only the flags change.
  static void Apply();
  // Listens to the package's player-death event; installing again replaces
  // the earlier listener, so the rule runs once a death.
  static void Install();
};

}  // namespace torvu
