#pragma once
// Drives an object's animation by named states and parameters: the game plays
// states, sets booleans and fires triggers; a small table of transitions moves
// between states when their conditions hold.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace torvu {

// Leaves `from` (empty: any state) for `to` once its conditions hold: the
// trigger is set (it is used up by the move) and the boolean has the given value.
// A transition without any condition never fires.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string boolName;
  bool boolValue = true;
  void VisitFields(FieldVisitor& visitor);
};

class Animator : public Component {
 public:
  // How many of the latest calls `history()` keeps.
  static constexpr std::size_t kHistoryKept = 256;

  // The first is where the animator starts. Left empty, any state name can be played.
  std::vector<std::string> states;
  std::vector<AnimatorTransition> transitions;
  float speed = 1;

  void Play(const std::string& state);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  const std::string& currentState() const { return current_; }
  // Seconds spent in the current state, times `speed`.
  float stateTime() const { return stateTime_; }
  // What the game asked, oldest first: "Play Start", "SetBool IsBowEquiped true", "SetTrigger Death".
  const std::deque<std::string>& history() const { return history_; }
  // Every parameter set so far, by name; a trigger reads false once a transition used it.
  const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, int, std::less<>>& integers() const { return integers_; }
  const std::map<std::string, bool, std::less<>>& triggers() const { return triggers_; }

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  bool HasState(const std::string& state) const;
  bool Holds(const AnimatorTransition& transition) const;
  void Enter(const std::string& state);
  void Record(std::string call);
  void CheckTransitions() const;

  std::string current_;
  float stateTime_ = 0;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::deque<std::string> history_;
};

}  // namespace torvu
