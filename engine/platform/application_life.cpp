/*
 * Turns reports about the window and the application into events for the game, whether they come
 * from the host or from the focus, background and terminate script commands. Each setter drops a
 * report that changes nothing, stores the new state and then raises its event. Terminate goes
 * through SetInBackground, so listeners see the end as an ordinary pause.
 */
#include "engine/platform/application_life.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/script/script_commands.h"

namespace torvu {

void ApplicationLife::SetFocused(bool focused) {
  if (focused == focused_) return;
  // Stored before the event is raised, so a listener that asks focused() gets the new value.
  focused_ = focused;
  Log::Debug(focused ? "the game has the focus again" : "the game lost the focus");
  onFocusChanged.Raise(focused);
}

void ApplicationLife::SetInBackground(bool inBackground) {
  if (inBackground == inBackground_) return;
  inBackground_ = inBackground;
  Log::Debug(inBackground ? "the game went into the background" : "the game came back from the background");
  onPause.Raise(inBackground);
  // Coming back stores nothing.
  if (inBackground) PlayerPrefs::Save();
}

void ApplicationLife::Terminate() {
  Log::Debug("the system ends the game");
  SetInBackground(true);
  // Needed although SetInBackground saves too: when the game is already in the background, that
  // call returns early without saving.
  PlayerPrefs::Save();
  Application::Quit();
}

namespace {
// Accepts exactly "on" or "off" after the command's name. `*on` is false after a refusal as well,
// so callers must go by the return value.
bool OnOff(const ScriptLine& line, bool* on, std::string* error) {
  *on = line.words[1] == "on";
  if (*on || line.words[1] == "off") return true;
  *error = line.words[0] + " takes on or off, not '" + line.words[1] + "'";
  return false;
}
}  // namespace

// What a window's life tells the game, for a recorded session to replay.
TORVU_SCRIPT_COMMAND("focus", "focus on|off   (the player turns to the game or away from it)", 1,
                     [](ScriptContext&, const ScriptLine& line, std::string* error) {
                       bool on = false;
                       if (!OnOff(line, &on, error)) return false;
                       ApplicationLife::Get().SetFocused(on);
                       return true;
                     });
TORVU_SCRIPT_COMMAND("background", "background on|off   (the application goes into the background or comes back)", 1,
                     [](ScriptContext&, const ScriptLine& line, std::string* error) {
                       bool on = false;
                       if (!OnOff(line, &on, error)) return false;
                       ApplicationLife::Get().SetInBackground(on);
                       return true;
                     });
TORVU_SCRIPT_COMMAND("terminate", "terminate   (the system ends the application)", 0,
                     [](ScriptContext&, const ScriptLine&, std::string*) {
                       ApplicationLife::Get().Terminate();
                       return true;
                     });

}  // namespace torvu
