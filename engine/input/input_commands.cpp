// Script commands that feed the keyboard, the axes and pointer drags.
#include <string>

#include "engine/script/script_commands.h"
#include "engine/input/input.h"

namespace torvu {

namespace {

// `after` counts the words wanted behind the command's name, which the size includes: `key a` has
// size 2 and fails when 2 are wanted.
bool HasWords(const ScriptLine& line, std::size_t after, std::string* error) {
  if (line.size() > after) return true;
  *error = "missing words: " + line.text;
  return false;
}

bool KeyCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  if (!HasWords(line, 2, error)) return false;
  const std::string& name = line.words[1];
  const std::string& state = line.words[2];
  // Resolved here because TapKey takes only a key code, and so one check covers all three states.
  auto key = KeyCodeFromName(name);
  if (!key) {
    *error = "unknown key '" + name + "'";
    return false;
  }
  // These calls only feed the key; a script has to advance a frame before the game sees the
  // change.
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
  if (!HasWords(line, 2, error)) return false;
  std::string name;
  // Joins everything between the command and the last word: `axis Mouse X 0.5` has four words, so
  // words 1 and 2 become "Mouse X".
  for (std::size_t i = 1; i + 1 < line.size(); ++i) name += (name.empty() ? "" : " ") + line.words[i];
  float value = 0;
  if (!ParseScriptNumber(line.words.back(), &value)) {
    *error = "axis value '" + line.words.back() + "' is not a number";
    return false;
  }
  Input::SetAxis(name, value);
  return true;
}

bool DragCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  if (!HasWords(line, 2, error)) return false;
  Vector2 pixels;
  // Both numbers are parsed before anything is fed, so a bad second one leaves the axes untouched.
  if (!ParseScriptNumber(line.words[1], &pixels.x) || !ParseScriptNumber(line.words[2], &pixels.y)) {
    *error = "drag needs two numbers of pixels";
    return false;
  }
  Input::FeedDrag(pixels);
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("key", "key KEY down|up|tap", 2, KeyCommand);
TORVU_SCRIPT_COMMAND("axis", "axis NAME VALUE", 2, AxisCommand);
TORVU_SCRIPT_COMMAND("drag", "drag DX DY", 2, DragCommand);

}  // namespace torvu
