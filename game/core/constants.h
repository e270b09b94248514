#pragma once
// The mission flags of the run and the numbers that carry a mode and a return
// target from one scene to the next through the preference store.

namespace torvu {

// Mission state shared by the gameplay scene's components. One set per run
// of the engine, all false when the run starts; scene loads leave them as
// they are.
struct MissionFlags {
  bool isGameOver = false;
  bool isPlayerWin = false;
  bool isLevelMode = false;
  bool isPvPMode = false;
  bool isDefendBaseMode = false;
  bool isZombieMode = false;
  bool isGameStarted = false;
  bool isTimeOver = false;
};

// One flag of the current run's MissionFlags, read and written like a plain
// bool (`Constants::isGameOver = true`). It holds nothing itself.
class MissionFlag {
 public:
  explicit constexpr MissionFlag(bool MissionFlags::*member) : member_(member) {}
  operator bool() const;
  const MissionFlag& operator=(bool value) const;

 private:
  bool MissionFlags::*member_;
};

class Constants {
 public:
  // The current run's flags; an engine must be running.
  static MissionFlags& Flags();

  static constexpr MissionFlag isGameOver{&MissionFlags::isGameOver};
  static constexpr MissionFlag isPlayerWin{&MissionFlags::isPlayerWin};
  static constexpr MissionFlag isLevelMode{&MissionFlags::isLevelMode};
  static constexpr MissionFlag isPvPMode{&MissionFlags::isPvPMode};
  static constexpr MissionFlag isDefendBaseMode{&MissionFlags::isDefendBaseMode};
  static constexpr MissionFlag isZombieMode{&MissionFlags::isZombieMode};
  static constexpr MissionFlag isGameStarted{&MissionFlags::isGameStarted};
  static constexpr MissionFlag isTimeOver{&MissionFlags::isTimeOver};

  // The writes that change several flags at once; the other flags keep their values.
  static void LevelComplete();  // game over, won
  static void LevelFail();      // game over, lost
  static void ClearAll();       // all eight false

  // The stored mode number ("Mode"); what each mode does differently is in mode_rules.h.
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
