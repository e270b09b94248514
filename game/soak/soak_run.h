#pragma once
// The soak: one run that taps random buttons of the menus (seeded) and has the
// bot play missions between them, watching for error lines in the log and
// for memory that does not come back. Each mission is a random story-one
// level, defend the base or the zombie rush; a tap that starts a mission of
// its own is played to its end as well. Back in the menus after each mission
// the live heap is read, so every reading is of the same screen.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace torvu {

class Engine;
class GameObject;
struct ScriptContext;

struct SoakPlan {
  int actions = 10000;
  int missions = 100;
  std::uint64_t seed = 1;
  float longestPlay = 180;  // seconds of play a mission may last before the soak leaves it
  // Error lines that mention this are counted instead of ending the soak
  // (content the game does not have yet, say); empty: none.
  std::string allowed;
};

struct SoakFigures {
  int actions = 0;
  int missions = 0;
  int won = 0;
  std::size_t heapAtStart = 0;        // in the menus, before the first tap
  std::size_t heapAfterFirst = 0;     // in the menus, after the first mission
  std::size_t heapAtEnd = 0;          // in the menus, after the last mission
  std::size_t residentAfterFirst = 0;
  std::size_t residentAtEnd = 0;
  double playedSeconds = 0;           // game time
  int singletonLines = 0;             // the menu's own line for its second language manager
  int allowedLines = 0;               // error lines that mention SoakPlan::allowed
  std::string firstAllowed;
};

class SoakRun {
 public:
  SoakRun(ScriptContext& context, const SoakPlan& plan);

  // Plays the plan; false with the reason at the first error line, a
  // menu with nothing to tap, or a mission that never comes to its objective screen.
  bool Run(std::string* error);
  const SoakFigures& figures() const { return figures_; }

 private:
  bool WaitForMenu(std::string* error);
  bool TapSomething(std::string* error);
  std::vector<GameObject*> Tappable() const;
  bool StartMission(std::string* error);
  bool PlayMission(std::string* error);
  void LeaveMission();
  void LearnStoryLevels();
  bool NoErrors(std::string* error);
  void Checkpoint();
  void Advance(int frames);
  int Draw(int below);

  ScriptContext& context_;
  Engine& engine_;
  SoakPlan plan_;
  SoakFigures figures_;
  std::uint64_t random_;
  std::vector<int> storyLevels_;  // the story levels the gameplay scene holds, once known
  std::string mission_;  // the mission being played, as a message names it
};

// Tells how many bytes are, in MiB with one decimal.
std::string Mebibytes(std::size_t bytes);

}  // namespace torvu
