// Script commands for what a window's keyboard, wheel and selection do to the
// interface besides the pointers: typing into the focused text input, the
// wheel over a scroll view, and the keys' and a gamepad's selection. A
// recorded window session replays through them.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/script/script_commands.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_navigation.h"

namespace torvu {

namespace {

bool Fail(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

bool NeedsFocus(ScriptContext& context, std::string* error) {
  if (context.engine.Use<UiEvents>().focused()) return true;
  return Fail(error, "no text input has the keyboard");
}

// `text TEXT`: typed as the keyboard writes it, at the focused input's caret.
bool TypeText(ScriptContext& context, const ScriptLine& line, std::string* error) {
  if (!NeedsFocus(context, error)) return false;
  context.engine.Use<UiEvents>().TypeText(line.Rest(1));
  return true;
}

bool Backspace(ScriptContext& context, const ScriptLine&, std::string* error) {
  if (!NeedsFocus(context, error)) return false;
  context.engine.Use<UiEvents>().Backspace();
  return true;
}

bool Submit(ScriptContext& context, const ScriptLine&, std::string* error) {
  if (!NeedsFocus(context, error)) return false;
  context.engine.Use<UiEvents>().Submit();
  return true;
}

// `wheel X Y UNITS`: scrolls the scroll view under X Y by UNITS canvas units.
bool Wheel(ScriptContext& context, const ScriptLine& line, std::string* error) {
  float x = 0, y = 0, units = 0;
  if (!ParseScriptNumber(line.words[1], &x) || !ParseScriptNumber(line.words[2], &y) ||
      !ParseScriptNumber(line.words[3], &units) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(units))
    return Fail(error, "wheel needs X Y in canvas units and the units to scroll");
  GameObject* hit = context.engine.Use<UiEvents>().HitTest(Vector2{x, y});
  ScrollRect* view = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
  if (!view || !view->isActiveAndEnabled()) return Fail(error, "no scroll view at " + line.words[1] + " " + line.words[2]);
  view->Scroll({0, units});
  return true;
}

// `ui-navigation on`: the arrows, return and a gamepad move and press the selection, as in a window.
bool Navigation(ScriptContext& context, const ScriptLine& line, std::string* error) {
  if (line.words[1] != "on") return Fail(error, "ui-navigation takes on");
  context.engine.Use<UiNavigation>();
  return true;
}

// `deselect`: a pointer took over from the keys, as every press in a window does.
bool Deselect(ScriptContext& context, const ScriptLine&, std::string* error) {
  UiNavigation* navigation = context.engine.Find<UiNavigation>();
  if (!navigation) return Fail(error, "the keys do not steer the interface here: ui-navigation on first");
  navigation->Deselect();
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("text", "text TEXT   (typed into the text input that has the keyboard)", 1, TypeText);
TORVU_SCRIPT_COMMAND("backspace", "backspace   (the text input that has the keyboard loses a character)", 0,
                     Backspace);
TORVU_SCRIPT_COMMAND("submit", "submit   (return in the text input that has the keyboard)", 0, Submit);
TORVU_SCRIPT_COMMAND("wheel", "wheel X Y UNITS   (the wheel scrolls the scroll view under X Y by UNITS)", 3, Wheel);
TORVU_SCRIPT_COMMAND("ui-navigation", "ui-navigation on   (the keys and a gamepad steer the interface's selection)", 1,
                     Navigation);
TORVU_SCRIPT_COMMAND("deselect", "deselect   (a pointer took over: the selection is put away)", 0, Deselect);

}  // namespace torvu
