// The headless script's commands for the user interface: pressing controls,
// typing, printing the interface and checking what it shows.
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_printer.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/click_operations.h"
#include "engine/script/script_commands.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/utf8_text.h"

namespace torvu {

namespace {
// Appended, not "literal" + temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
std::string Quoted(const GameObject* object) { return std::string("'").append(World::PathOf(object)).append("'"); }

// Always returns false, so a bool command can set its message and fail in one return statement. A
// null `error` drops the reason. Functions that return a pointer call this for the message only
// and return nullptr themselves.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// The lookup writes its own reason into `error`, so callers just return on null. Callers with a
// fallback pass a local string instead and report it only when the fallback fails too.
GameObject* Resolve(ScriptContext& context, std::string_view path, std::string* error) {
  return context.engine.world().FindByPath(path, error);
}

// The component of type T on the object at `path`, or null with the reason.
template <class T>
T* ControlAt(ScriptContext& context, std::string_view path, std::string_view kind, std::string* error) {
  GameObject* object = Resolve(context, path, error);
  if (!object) return nullptr;
  T* control = object->GetComponent<T>();
  // `kind` carries its article because it ends the sentence, as in "'Menu/Volume' is not a
  // slider".
  if (!control) Fail(error, Quoted(object) + " is not " + std::string(kind));
  return control;
}

// Whether the player could work the control: the press reaches it and it is interactable.
bool CanOperate(ScriptContext& context, GameObject* object, std::string* error) {
  // For commands that may change a control without a click, which would otherwise skip the checks
  // Click makes. Reach is tested first, so a control that is both covered and not interactable is
  // reported as unreachable.
  std::string reason = context.engine.Use<UiEvents>().WhyUnreachable(object);
  if (!reason.empty()) return Fail(error, reason);
  // An object without a Selectable passes on reach alone.
  if (const Selectable* control = object->GetComponent<Selectable>(); control && !control->IsInteractable())
    return Fail(error, Quoted(object) + " is not interactable");
  return true;
}

bool ParseNumber(const std::string& word, float* value) {
  char* end = nullptr;
  *value = std::strtof(word.c_str(), &end);
  // The whole word must be consumed: "0.5" passes, while "0.5x" stops at the x and fails. The
  // empty word needs its own test, since there `end` equals both its start and its end. "inf" and
  // "nan" parse completely and are refused by isfinite. `*value` is written even on failure, so
  // read it only after true.
  return !word.empty() && end == word.c_str() + word.size() && std::isfinite(*value);
}

std::vector<GameObject*> ControlsShowing(ScriptContext& context, const std::string& text) {
  std::vector<GameObject*> matches;
  // Lays the interface out afresh instead of using drawList(), which holds the last frame, so
  // changes made by earlier commands count. Objects under inactive parents or disabled canvases
  // are not listed. A control covered by another still is, and Click refuses it later.
  for (const UiDrawItem& item : context.engine.Use<UiLayout>().Build()) {
    GameObject* object = item.object.get();
    const Selectable* control = object ? object->GetComponent<Selectable>() : nullptr;
    if (!control || !control->isActiveAndEnabled()) continue;
    for (const std::string& label : UiLabelsShownBy(*object))
      if (EqualIgnoringCase(label, text)) {
        matches.push_back(object);
        // Stops at the first matching label: a control with two equal labels must be counted once,
        // or ClickText would call it ambiguous.
        break;
      }
  }
  return matches;
}

bool Click(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = Resolve(context, line.Rest(1), error);
  // Rest(1) takes everything after the command as the path. Whichever step fails has already
  // filled `error`.
  return object && context.engine.Use<UiEvents>().Click(object, error);
}

bool ClickText(ScriptContext& context, const ScriptLine& line, std::string* error) {
  std::string text = line.Rest(1);
  std::vector<GameObject*> matches = ControlsShowing(context, text);
  if (matches.empty()) return Fail(error, "no active control shows \"" + text + "\"");
  // Several matches are an error rather than a press on the topmost one, so a script can't quietly
  // work the wrong control. The message lists their paths for use with `click`.
  if (matches.size() > 1) {
    std::string names;
    for (GameObject* match : matches) names += (names.empty() ? "" : ", ") + Quoted(match);
    return Fail(error, "more than one active control shows \"" + text + "\": " + names);
  }
  return context.engine.Use<UiEvents>().Click(matches.front(), error);
}

// The one active button whose click calls the line's operation (with its argument, if given).
GameObject* ButtonCalling(ScriptContext& context, const ScriptLine& line, std::string* error) {
  const std::string& operation = line.words[1];
  std::optional<std::string> argument;
  // `click-op Menu.Open 3` gives operation "Menu.Open", argument "3" and `wanted` "Menu.Open(3)".
  // Without the last word the argument stays nullopt, which is not the same as an empty argument,
  // and `wanted` is just "Menu.Open".
  if (line.size() > 2) argument = line.Rest(2);
  std::string wanted = operation + (argument ? "(" + *argument + ")" : "");
  // The dot is the only check of the form, made before the layout is built. A misspelt class or
  // operation shows up later as no button calling it.
  if (operation.find('.') == std::string::npos) {
    Fail(error, "'" + operation + "' is not CLASS.OPERATION");
    return nullptr;
  }
  std::vector<GameObject*> matches;
  for (const UiDrawItem& item : context.engine.Use<UiLayout>().Build()) {
    GameObject* object = item.object.get();
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (button && button->isActiveAndEnabled() && ClickCalls(*object, operation, argument)) matches.push_back(object);
  }
  if (matches.empty()) {
    Fail(error, "no active button calls " + wanted);
    return nullptr;
  }
  if (matches.size() > 1) {
    std::string names;
    for (GameObject* match : matches) names += (names.empty() ? "" : ", ") + Quoted(match);
    Fail(error, "more than one active button calls " + wanted + ": " + names);
    return nullptr;
  }
  return matches.front();
}

bool ClickOp(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* button = ButtonCalling(context, line, error);
  return button && context.engine.Use<UiEvents>().Click(button, error);
}

bool ExpectOp(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* button = ButtonCalling(context, line, error);
  if (!button) return false;
  // Asks for the reason without pressing, so the check leaves the interface as it was. A button
  // that is the only match still fails here when it is covered or not interactable.
  std::string reason = context.engine.Use<UiEvents>().WhyNotPressable(button);
  return reason.empty() || Fail(error, reason);
}

bool Type(ScriptContext& context, const ScriptLine& line, std::string* error) {
  auto* input = ControlAt<InputField>(context, line.words[1], "a text input", error);
  UiEvents& events = context.engine.Use<UiEvents>();
  // The click comes before the text, so an input the player could not press refuses the command
  // with its text unchanged. For a null input, ControlAt has already given the reason.
  if (!input || !events.Click(input->gameObject(), error)) return false;
  input->SetText(line.Rest(2));
  input->EndEdit();
  return true;
}

bool Slide(ScriptContext& context, const ScriptLine& line, std::string* error) {
  auto* slider = ControlAt<Slider>(context, line.words[1], "a slider", error);
  if (!slider) return false;
  float value = 0;
  if (!ParseNumber(line.words[2], &value)) return Fail(error, "'" + line.words[2] + "' is not a number");
  // Checks reach without clicking, because a press at the slider's middle would itself move it.
  // The value is set only once the path, the number and the reach have all passed.
  if (!CanOperate(context, slider->gameObject(), error)) return false;
  slider->SetValue(value);
  return true;
}

bool SetToggle(ScriptContext& context, const ScriptLine& line, std::string* error) {
  const std::string& state = line.words[2];
  if (state != "on" && state != "off") return Fail(error, "a toggle is set on or off, not '" + state + "'");
  auto* toggle = ControlAt<Toggle>(context, line.words[1], "a toggle", error);
  if (!toggle || !CanOperate(context, toggle->gameObject(), error)) return false;
  bool wanted = state == "on";
  // Clicks only when the state differs, since a click on a toggle already in the wanted state
  // would turn it the other way. Even then CanOperate must have passed, so `toggle X on` fails for
  // a covered toggle that is already on.
  if (toggle->isOn() != wanted && !context.engine.Use<UiEvents>().Click(toggle->gameObject(), error)) return false;
  // A successful Click only means the press was delivered, so the state is read again: `off` on
  // the last toggle of a group can leave it on.
  if (toggle->isOn() != wanted)
    return Fail(error, Quoted(toggle->gameObject()) + " stays on: its group keeps one toggle on");
  return true;
}

// A bare name finds only active objects; the inactive objects of that name, for when no active one has it.
std::vector<GameObject*> InactiveObjectsNamed(ScriptContext& context, std::string_view name) {
  std::vector<GameObject*> found;
  for (GameObject* object : context.engine.world().objects()) {
    if (object->name != name || object->IsDestroyPending()) continue;
    // One active object of the name empties the result, even after inactive ones were collected.
    // The callers then keep the lookup's own message instead of falling back to an inactive
    // namesake.
    if (object->activeInHierarchy()) return {};
    found.push_back(object);
  }
  return found;
}

// What `dump` looks at: as any command finds it, or else the one inactive object of a bare name.
GameObject* ResolveForDump(ScriptContext& context, std::string_view path, std::string* error) {
  std::string notFound;
  if (GameObject* object = Resolve(context, path, &notFound)) return object;
  // Only a bare name gets the fallback. A path with a slash has already been looked up as written,
  // so its failure stands.
  const std::vector<GameObject*> inactive =
      path.find('/') == std::string_view::npos ? InactiveObjectsNamed(context, path) : std::vector<GameObject*>{};
  if (inactive.size() == 1) return inactive.front();
  if (inactive.empty()) {
    Fail(error, notFound);
  } else {
    std::string names;
    for (GameObject* match : inactive) names += (names.empty() ? "" : ", ") + Quoted(match);
    Fail(error, "'" + std::string(path) + "' names more than one inactive object: " + names);
  }
  return nullptr;
}

// `dump PATH TYPE`: every TYPE component of the object, one line each, as its
// field visitor shows it, then what it holds beyond its fields, if its type says.
bool DumpComponents(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = ResolveForDump(context, line.words[1], error);
  if (!object) return false;
  const std::string& typeName = line.words[2];
  // Counts matching components only, in the object's component order: with an Image and two Texts,
  // `dump PATH Text` prints Text#1 and Text#2. Zero after the loop means there was no match, which
  // fails the command.
  int ordinal = 0;
  for (const auto& component : object->components()) {
    const ComponentType* type = Registry::Get().Of(*component);
    if (!type || type->name != typeName) continue;
    // "TYPE {fields}" becomes "TYPE#N {fields}": which of the object's TYPE components it is.
    std::string described = DescribeComponent(*component);
    // Appended, not "literal" + temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
    described.insert(typeName.size(), std::string("#").append(std::to_string(++ordinal)));
    if (std::string state = DescribeComponentState(*component); !state.empty()) described.append(" ").append(state);
    // Tells of the object and its parents, not of the component's own enabled state.
    if (!object->activeInHierarchy()) described.append(" inactive");
    context.out << World::PathOf(object) << ' ' << described << '\n';
  }
  return ordinal > 0 || Fail(error, Quoted(object) + " has no " + typeName);
}

bool NamesComponentType(const ScriptLine& line) {
  // Tells `dump PATH TYPE` from an unquoted path with a space: `dump Main Menu` is a path unless
  // Menu is a registered component type. A path whose last word is such a type must be quoted.
  return line.size() == 3 && Registry::Get().Find(std::string_view(line.words[2])) != nullptr;
}

bool Dump(ScriptContext& context, const ScriptLine& line, std::string* error) {
  // The forms are tried in order: a named section, then a component, then a path. A section
  // therefore hides an object with the same bare name.
  if (line.size() == 2)
    if (const ScriptDumpSections::Entry* section = ScriptDumpSections::Find(line.words[1])) {
      section->print(context);
      return true;
    }
  if (NamesComponentType(line)) return DumpComponents(context, line, error);
  const GameObject* subtree = nullptr;
  // A plain `dump` leaves `subtree` null and prints the whole interface. The assignment inside the
  // condition runs only when a path was given.
  if (line.size() > 1 && !(subtree = ResolveForDump(context, line.Rest(1), error))) return false;
  // An object that is not shown says so, on its own line, instead of printing nothing.
  if (subtree && !subtree->activeInHierarchy()) {
    context.out << UiDumpLine(*subtree) << " inactive\n";
    return true;
  }
  for (const std::string& dumped : DumpUi(context.engine, subtree)) context.out << dumped << '\n';
  return true;
}

bool ExpectText(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = Resolve(context, line.words[1], error);
  if (!object) return false;
  if (!object->activeInHierarchy()) return Fail(error, Quoted(object) + " is inactive");
  std::optional<std::string> shown = UiLabelOf(*object);
  std::string expected = line.Rest(2);
  // No label at all differs from an empty one, which can match an empty TEXT. The comparison below
  // is exact, case included, unlike that of `click-text`.
  if (!shown) return Fail(error, Quoted(object) + " shows no text");
  if (*shown != expected) return Fail(error, Quoted(object) + " shows \"" + *shown + "\", not \"" + expected + "\"");
  return true;
}

bool ExpectShown(ScriptContext& context, const ScriptLine& line, std::string* error) {
  std::string expected = line.Rest(1);
  return UiShows(context.engine, expected) || Fail(error, "no active label shows \"" + expected + "\"");
}

bool ExpectActive(ScriptContext& context, const ScriptLine& line, std::string* error) {
  GameObject* object = Resolve(context, line.Rest(1), error);
  if (!object) return false;
  // Counts the parents too: an object that is itself switched on fails under an inactive parent.
  return object->activeInHierarchy() || Fail(error, Quoted(object) + " is inactive");
}

bool ExpectInactive(ScriptContext& context, const ScriptLine& line, std::string* error) {
  std::string path = line.Rest(1);
  std::string notFound;
  GameObject* object = Resolve(context, path, &notFound);
  if (!object) {
    // Several inactive objects of the name also pass, unlike in `dump`, since the answer is the
    // same for each. A name that no object has fails, so a misspelt path is not taken for an
    // inactive object.
    if (path.find('/') == std::string::npos && !InactiveObjectsNamed(context, path).empty()) return true;
    return Fail(error, notFound);
  }
  return !object->activeInHierarchy() || Fail(error, Quoted(object) + " is active");
}
}  // namespace

// The number after the usage text must cover the words a handler indexes unchecked: Slide and
// SetToggle read words[2] and have 2, while Dump tests the line's size itself and has 0.
TORVU_SCRIPT_COMMAND("click", "click PATH", 1, Click);
TORVU_SCRIPT_COMMAND("click-text", "click-text TEXT", 1, ClickText);
TORVU_SCRIPT_COMMAND("click-op", "click-op CLASS.OPERATION [ARG]", 1, ClickOp);
TORVU_SCRIPT_COMMAND("expect-op", "expect-op CLASS.OPERATION [ARG]   (exactly one such button can be pressed now)", 1,
                     ExpectOp);
TORVU_SCRIPT_COMMAND("type", "type PATH TEXT", 1, Type);
TORVU_SCRIPT_COMMAND("slide", "slide PATH VALUE", 2, Slide);
TORVU_SCRIPT_COMMAND("toggle", "toggle PATH on|off", 2, SetToggle);
TORVU_SCRIPT_COMMAND("dump",
                     "dump [PATH] | dump PATH COMPONENT   (a component's fields, then its live state if it has one; "
                     "quote a PATH with spaces; an inactive object is marked inactive)",
                     0, Dump);
TORVU_SCRIPT_COMMAND("expect-text", "expect-text PATH TEXT", 1, ExpectText);
TORVU_SCRIPT_COMMAND("expect-shown", "expect-shown TEXT", 1, ExpectShown);
TORVU_SCRIPT_COMMAND("expect-active", "expect-active PATH", 1, ExpectActive);
TORVU_SCRIPT_COMMAND("expect-inactive", "expect-inactive PATH", 1, ExpectInactive);

}  // namespace torvu
