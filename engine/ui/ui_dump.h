#pragma once
// The user interface as text, for the headless host and for tests: one line
// per active UI object,
//   PATH KIND "TEXT" FLAGS
// PATH: the object's names from its top-level object, slash-separated.
// KIND: panel, image, text, button, toggle, slider, input, scroll or dropdown.
// TEXT: the object's own label, a text input's text, a drop-down's caption,
//   or the first label inside a control (quotes, backslashes and line breaks escaped).
// FLAGS: disabled (a control that is not interactable), on/off, value=V,
//   open (a drop-down showing its list), focused, frozen (a scroll view that
//   ignores drags), hidden (a label or picture switched off), fill=F (a Filled image),
//   ops=CLASS.OPERATION(ARG),... (what a button's click calls).
// Immediate-mode labels of the last frame follow as
//   OnGUI text "TEXT" size=N box=X,Y,W,H [centred]
// with the font size in pixels (`host` for the host's own) and the label's box
// in screen pixels, origin top-left.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

class Engine;
class GameObject;

std::string_view UiKindOf(const GameObject& object);
// The text an object shows as described above, or nothing.
std::optional<std::string> UiLabelOf(const GameObject& object);
// Every text an object shows, its own and those inside it, without looking into
// the controls inside it: what a player reads on a button, for instance.
std::vector<std::string> UiLabelsShownBy(const GameObject& object);
std::string UiFlagsOf(const GameObject& object);
std::string UiDumpLine(const GameObject& object);
// Whether some active label (or an immediate-mode label of the last frame) shows exactly `text`.
bool UiShows(Engine& engine, std::string_view text);
// The whole drawn interface in draw order, or the active tree under `subtree`.
std::vector<std::string> DumpUi(Engine& engine, const GameObject* subtree = nullptr);

}  // namespace torvu
