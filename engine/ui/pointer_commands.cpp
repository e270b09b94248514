// Script commands that work the interface as fingers do: a press, moves while
// it is held and a release, each by a pointer of its own, routed exactly as
// the host routes the mouse and touches.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {

// Ten fingers are plenty; a typo must not make a pointer of any number.
constexpr int kMostPointers = 10;

bool Fail(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

// The pointer id in word `index`, 0 when the line has no such word.
bool PointerIdAt(const ScriptLine& line, std::size_t index, int* pointerId, std::string* error) {
  *pointerId = 0;
  if (line.size() <= index) return true;
  if (line.size() > index + 1) return Fail(error, "too many words: " + line.text);
  const std::string& word = line.words[index];
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), *pointerId);
  if (failure != std::errc() || end != word.data() + word.size() || *pointerId < 0 || *pointerId >= kMostPointers)
    return Fail(error, "'" + word + "' is not a pointer: 0 to " + std::to_string(kMostPointers - 1));
  return true;
}

bool PointAt(const ScriptLine& line, std::size_t index, Vector2* point) {
  return line.size() > index + 1 && ParseScriptNumber(line.words[index], &point->x) &&
         ParseScriptNumber(line.words[index + 1], &point->y) && std::isfinite(point->x) && std::isfinite(point->y);
}

std::string Named(int pointerId) { return "pointer " + std::to_string(pointerId); }

// The centre of the control at `path`, where a finger pressing it lands.
bool ControlCentre(ScriptContext& context, const std::string& path, Vector2* point, std::string* error) {
  GameObject* object = context.engine.world().FindByPath(path, error);
  if (!object) return false;
  const std::string reason = context.engine.Use<UiEvents>().WhyUnreachable(object);
  if (!reason.empty()) return Fail(error, reason);
  *point = UiLayout::RectOf(object).center();
  return true;
}

// `press PATH [POINTER]` or `press X Y [POINTER]`.
bool Press(ScriptContext& context, const ScriptLine& line, std::string* error) {
  Vector2 point;
  int pointerId = 0;
  if (PointAt(line, 1, &point)) {
    if (!PointerIdAt(line, 3, &pointerId, error)) return false;
  } else if (!PointerIdAt(line, 2, &pointerId, error) || !ControlCentre(context, line.words[1], &point, error)) {
    return false;
  }
  UiEvents& events = context.engine.Use<UiEvents>();
  if (events.IsDown(pointerId)) return Fail(error, Named(pointerId) + " is already down; release it first");
  events.PointerDown(point.x, point.y, pointerId);
  return true;
}

// `move X Y [POINTER]`: drags what the pointer holds, if it is down.
bool Move(ScriptContext& context, const ScriptLine& line, std::string* error) {
  Vector2 point;
  int pointerId = 0;
  if (!PointAt(line, 1, &point)) return Fail(error, "move needs X and Y in canvas units");
  if (!PointerIdAt(line, 3, &pointerId, error)) return false;
  context.engine.Use<UiEvents>().PointerMove(point.x, point.y, pointerId);
  return true;
}

// `release [X Y] [POINTER]`: lets go where the pointer last was, or at X Y
// (a finger lifts off where it is, which its last move need not have reported).
bool Release(ScriptContext& context, const ScriptLine& line, std::string* error) {
  int pointerId = 0;
  Vector2 point;
  const bool placed = PointAt(line, 1, &point);
  if (!PointerIdAt(line, placed ? 3 : 1, &pointerId, error)) return false;
  UiEvents& events = context.engine.Use<UiEvents>();
  if (!events.IsDown(pointerId)) return Fail(error, Named(pointerId) + " is not down");
  const Vector2 at = placed ? point : events.LastPosition(pointerId);
  events.PointerUp(at.x, at.y, pointerId);
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("press",
                     "press PATH|X Y [POINTER]   (a finger down on the control at PATH, at its centre, or at X Y in "
                     "canvas units from the top-left; POINTER 0 to 9, 0 by default)",
                     1, Press);
TORVU_SCRIPT_COMMAND("move", "move X Y [POINTER]   (the finger moves there, dragging what it holds)", 2, Move);
TORVU_SCRIPT_COMMAND("release", "release [X Y] [POINTER]   (the finger lifts where it is, or at X Y)", 0, Release);

}  // namespace torvu
