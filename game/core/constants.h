#pragma once
// Process-wide mission flags and the numbers that carry a mode and a return
// target from one scene to the next through the preference store.

namespace torvu {

class Constants {
 public:
  // Mission state shared by the gameplay scene's components. All false when
  // the process starts; scene loads leave them as they are.
  static inline bool isGameOver = false;
  static inline bool isPlayerWin = false;
  static inline bool isLevelMode = false;
  static inline bool isPvPMode = false;
  static inline bool isDefendBaseMode = false;
  static inline bool isZombieMode = false;
  static inline bool isGameStarted = false;
  static inline bool isTimeOver = false;

  // The writes that change several flags at once; the other flags keep their values.
  static void LevelComplete();  // game over, won
  static void LevelFail();      // game over, lost
  static void ClearAll();       // all eight false

  // The stored mode number ("Mode").
  struct Mode {
    static constexpr int StoryOne = 1;
    static constexpr int StoryTwo = 2;
    static constexpr int TeamBattle = 3;
    static constexpr int DefendTheBase = 4;
    static constexpr int ZombieRush = 5;
  };

  // The stored return target ("Next"): where the next scene goes on arrival.
  struct Next {
    static constexpr int MainMenu = 0;
    static constexpr int NextMission = 1;
    static constexpr int GearSelection = 2;
    static constexpr int LevelSelection = 3;
    static constexpr int ModeSelection = 4;
  };
};

}  // namespace torvu
