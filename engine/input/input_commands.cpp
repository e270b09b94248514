// Script commands that feed the keyboard, the axes and pointer drags.
#include <string>

#include "engine/script/script_commands.h"
#include "engine/input/input.h"

namespace torvu {

namespace {

// `after` counts the words needed behind the command's own name. With 2, "key W" has two words and
// is refused, while "key W tap" has three and passes, so words[2] may then be read.
bool HasWords(const ScriptLine& line, std::size_t after, std::string* error) {
  if (line.size() > after) return true;
  *error = "missing words: " + line.text;
  return false;
}

// Name and state are both checked before anything is fed, so a refused line leaves the input as it
// was. Since the change shows at the next frame start, "down" and then "up" with no frame between
// them act as a tap.
bool KeyCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  if (!HasWords(line, 2, error)) return false;
  const std::string& name = line.words[1];
  const std::string& state = line.words[2];
  auto key = KeyCodeFromName(name);
  if (!key) {
    *error = "unknown key '" + name + "'";
    return false;
  }
  if (state == "down") Input::SetKey(*key, true);
  else if (state == "up") Input::SetKey(*key, false);
  else if (state == "tap") Input::TapKey(*key);
  else {
    *error = "key state must be down, up or tap, not '" + state + "'";
    return false;
  }
  return true;
}

// `axis NAME VALUE`: the name may have spaces ("Mouse X"), quoted or not.
bool AxisCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  // Two words after the command ensure that the name has at least one word and that the last word,
  // the value, is not also the name.
  if (!HasWords(line, 2, error)) return false;
  std::string name;
  // Joins everything between the command and the last word with single spaces: `axis Mouse X 0.5`
  // gives the name "Mouse X" and leaves 0.5 as the value.
  for (std::size_t i = 1; i + 1 < line.size(); ++i) name += (name.empty() ? "" : " ") + line.words[i];
  float value = 0;
  if (!ParseScriptNumber(line.words.back(), &value)) {
    *error = "axis value '" + line.words.back() + "' is not a number";
    return false;
  }
  // The value stays until another `axis` line sets it, so a script lets go by setting 0. The name
  // is not checked; a new one simply becomes another held axis.
  Input::SetAxis(name, value);
  return true;
}

// The numbers are pixels and are scaled by the drag sensitivity: `drag 10 0` adds 1 to "Mouse X"
// at the default 0.1.
bool DragCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  if (!HasWords(line, 2, error)) return false;
  Vector2 pixels;
  if (!ParseScriptNumber(line.words[1], &pixels.x) || !ParseScriptNumber(line.words[2], &pixels.y)) {
    *error = "drag needs two numbers of pixels";
    return false;
  }
  Input::FeedDrag(pixels);
  return true;
}

// `mouse-button BUTTON down|up`: 0 left, 1 right, 2 middle.
bool MouseButtonCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  const std::string& button = line.words[1];
  const std::string& state = line.words[2];
  if (button != "0" && button != "1" && button != "2") {
    *error = "mouse button 0, 1 or 2, not '" + button + "'";
    return false;
  }
  if (state != "down" && state != "up") {
    *error = "mouse button state must be down or up, not '" + state + "'";
    return false;
  }
  // The checks above leave a single digit from 0 to 2, so subtracting '0' gives its number: "2"
  // becomes 2, the middle button.
  Input::SetMouseButton(button[0] - '0', state == "down");
  return true;
}

// The amount lasts one frame, and several scroll lines before that frame add up.
bool ScrollCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  float amount = 0;
  if (!ParseScriptNumber(line.words[1], &amount)) {
    *error = "scroll needs a number, not '" + line.words[1] + "'";
    return false;
  }
  Input::FeedScroll(amount);
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("mouse-button", "mouse-button 0|1|2 down|up   (the game's mouse buttons)", 2, MouseButtonCommand);
TORVU_SCRIPT_COMMAND("scroll", "scroll AMOUNT   (the wheel: \"Mouse ScrollWheel\" for the next frame)", 1, ScrollCommand);
TORVU_SCRIPT_COMMAND("release-devices",
                     "release-devices   (every key and button lets go, the sticks centre: the window lost the focus)", 0,
                     [](ScriptContext&, const ScriptLine&, std::string*) {
                       // Axes held by the `axis` command and buttons held by on-screen controls
                       // are not let go. A key pressed since the last frame still shows for one
                       // frame before its release.
                       Input::ReleaseDevices();
                       return true;
                     });
TORVU_SCRIPT_COMMAND("key", "key KEY down|up|tap", 2, KeyCommand);
TORVU_SCRIPT_COMMAND("axis", "axis NAME VALUE", 2, AxisCommand);
TORVU_SCRIPT_COMMAND("drag", "drag DX DY", 2, DragCommand);

}  // namespace torvu
