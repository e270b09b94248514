/*
 * Runs a small state machine for animation and keeps the parameters that steer it. The setters
 * only store a value and note the call; the move itself waits for Update, which advances the
 * scaled clock, takes the first transition in list order that holds and restarts the clock through
 * Enter. Play skips the table and enters a state at once. Awake picks the starting state and logs
 * bad table entries, and DescribeState puts state and parameters on one line of text.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
std::string DescribeState(const Animator& animator);
}  // namespace

TORVU_COMPONENT(Animator) {
  type.Op("Play", &Animator::Play);
  type.Op("SetTrigger", &Animator::SetTrigger);
  type.Op("ResetTrigger", &Animator::ResetTrigger);
  type.State(DescribeState);
}

namespace {
template <class Map, class Value>
Value Read(const Map& values, const std::string& name, Value fallback) {
  // find leaves the map as it was, so asking for an unset parameter gives the fallback without
  // making it show up in DescribeState.
  auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

// Stream formatting drops trailing zeros: 0.5 stays 0.5, where std::to_string would give 0.500000.
std::string NumberText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// `bools=IsBowEquiped:true,IsDead:false`, or `bools=none`.
template <class Map, class Show>
std::string Parameters(const char* kind, const Map& values, Show show) {
  std::string words = std::string(kind) + "=";
  if (values.empty()) return words + "none";
  bool first = true;
  for (const auto& [name, value] : values) {
    words.append(first ? "" : ",").append(name).append(":").append(show(value));
    first = false;
  }
  return words;
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// `state=Idle time=0.50 bools=... floats=... integers=... triggers=Death:true`.
std::string DescribeState(const Animator& animator) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", static_cast<double>(animator.stateTime()));
  const std::string& state = animator.currentState();
  return "state=" + (state.empty() ? std::string("none") : state) + " time=" + time + " " +
         Parameters("bools", animator.bools(), Flag) + " " + Parameters("floats", animator.floats(), NumberText) + " " +
         Parameters("integers", animator.integers(), [](int v) { return std::to_string(v); }) + " " +
         Parameters("triggers", animator.triggers(), Flag);
}
}  // namespace

void AnimatorTransition::VisitFields(FieldVisitor& v) {
  v.Field("from", from);
  v.Field("to", to);
  v.Field("trigger", trigger);
  v.Field("boolName", boolName);
  v.Field("boolValue", boolValue);
}

void Animator::VisitFields(FieldVisitor& v) {
  v.Field("states", states);
  v.Field("transitions", transitions);
  v.Field("speed", speed);
}

void Animator::Awake() {
  // A state entered by Play before Awake is kept; the first listed state is only the default.
  if (current_.empty() && !states.empty()) current_ = states.front();
  CheckTransitions();
}

// Only reports: the table stays as it is, and Update passes over an unknown target by itself. With
// no states listed there is nothing to check the names against.
void Animator::CheckTransitions() const {
  if (states.empty()) return;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const bool known = HasState(t.to) && (t.from.empty() || HasState(t.from));
    if (!known)
      Log::Error("animator on '" + gameObject()->name + "': transition " + std::to_string(i) + " (" + t.from +
                 " -> " + t.to + ") names a state that is not in its states");
  }
}

void Animator::Update() {
  stateTime_ += Time::deltaTime() * speed;
  // At most one move a frame, the first transition that holds.
  for (const AnimatorTransition& t : transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    // An unlisted target is passed over before the trigger is cleared, so a later transition can
    // still use that trigger.
    if (!Holds(t) || (!states.empty() && !HasState(t.to))) continue;
    // Only the transition that fires uses up its trigger. One set in a state that has no use for
    // it stays set until a move takes it or ResetTrigger clears it.
    if (!t.trigger.empty()) triggers_[t.trigger] = false;
    Enter(t.to);
    return;
  }
}

// When both conditions are named, both must hold. An unset boolean reads false, so a transition
// that wants false can fire before any SetBool.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.trigger.empty() && t.boolName.empty()) return false;
  if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
  if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
  return true;
}

bool Animator::HasState(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Entering the state that is already current sets its time back to zero too.
void Animator::Enter(const std::string& state) {
  current_ = state;
  stateTime_ = 0;
}

void Animator::Play(const std::string& state) {
  // Noted before the check, so the history also shows a Play that was refused.
  Record("Play " + state);
  if (!states.empty() && !HasState(state)) {
    Log::Error("animator on '" + gameObject()->name + "': no state '" + state + "'");
    return;
  }
  Enter(state);
}

void Animator::SetBool(const std::string& name, bool value) {
  Record("SetBool " + name + (value ? " true" : " false"));
  bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const { return Read(bools_, name, false); }

void Animator::SetTrigger(const std::string& name) {
  Record("SetTrigger " + name);
  triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
  Record("ResetTrigger " + name);
  triggers_[name] = false;
}
bool Animator::IsTriggerSet(const std::string& name) const { return Read(triggers_, name, false); }

void Animator::SetFloat(const std::string& name, float value) {
  Record("SetFloat " + name + " " + NumberText(value));
  floats_[name] = value;
}
float Animator::GetFloat(const std::string& name) const { return Read(floats_, name, 0.0f); }

void Animator::SetInteger(const std::string& name, int value) {
  Record("SetInteger " + name + " " + std::to_string(value));
  integers_[name] = value;
}
int Animator::GetInteger(const std::string& name) const { return Read(integers_, name, 0); }

void Animator::Record(std::string call) {
  history_.push_back(std::move(call));
  // Calls come in one at a time, so dropping one from the front is enough to stay within the
  // limit.
  if (history_.size() > kHistoryKept) history_.pop_front();
}

}  // namespace torvu
