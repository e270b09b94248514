/*
 * Describes the live interface as text, read from the components at the moment of the call. DumpUi
 * takes objects from the layout's draw list, or walks a given subtree, and has UiDumpLine join
 * path, kind, label and flags for each one. UiShows searches the same draw list without building
 * those lines. Kind, label and flags are worked out separately, so a switched-off component can
 * count for one and not for another.
 */
#include "engine/ui/ui_dump.h"

#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/click_operations.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {
// The first T on the object that is switched on, passing over switched-off ones before it; null
// when there is none. Whether the object itself is active is not asked here.
template <class T>
const T* Enabled(const GameObject& object) {
  for (const T* c : object.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

// Does not ask whether the component is enabled, so a switched-off control that still wants the
// pointer keeps its labels out of the surrounding object's.
bool IsControl(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->WantsPointer() && !c->IsDestroyPending()) return true;
  return false;
}

// The enabled labels of `object` and of its active children, depth first,
// without looking into the controls among its children.
void CollectLabels(const GameObject& object, std::vector<const Text*>& labels) {
  if (const Text* own = Enabled<Text>(object)) labels.push_back(own);
  for (const Transform* child : object.transform().children()) {
    const GameObject& inside = *child->gameObject();
    // activeSelf is enough because the walk only descends through active children; the starting
    // object is the caller's to check.
    if (inside.activeSelf() && !inside.IsDestroyPending() && !IsControl(inside)) CollectLabels(inside, labels);
  }
}

std::string Number(float value) {
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Keeps each object on one dump line and its quotes unambiguous. Other bytes, those of UTF-8
// characters included, pass through unchanged.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

void AddFlag(std::string& flags, const std::string& flag) { flags += (flags.empty() ? "" : " ") + flag; }

// A label or picture whose drawing is switched off (a check mark, a placeholder).
bool IsHidden(const GameObject& object) {
  // A Text decides alone when the object also has an Image. A control with its picture switched
  // off is not called hidden, since it still has its own role.
  if (object.GetComponent<Text>()) return !Enabled<Text>(object);
  if (object.GetComponent<Image>() && !IsControl(object)) return !Enabled<Image>(object);
  return false;
}

// `OnGUI text "TEXT" size=N box=X,Y,W,H [centred]`: the size in pixels, or `host` for the host's own.
std::string GuiLabelLine(const GuiLabel& label) {
  const Rect& box = label.rect;
  std::string line = "OnGUI text \"" + Escaped(label.text) + "\" size=" +
                     (label.style.fontSize > 0 ? std::to_string(label.style.fontSize) : std::string("host")) +
                     " box=" + Number(box.x) + "," + Number(box.y) + "," + Number(box.width) + "," + Number(box.height);
  return label.style.centred ? line + " centred" : line;
}

// Parents come before their children, in child order. The root is not checked here; DumpUi does
// that.
void DumpTree(const GameObject& object, std::vector<std::string>& lines) {
  lines.push_back(UiDumpLine(object));
  for (const Transform* child : object.transform().children()) {
    const GameObject& inside = *child->gameObject();
    if (inside.activeSelf() && !inside.IsDestroyPending()) DumpTree(inside, lines);
  }
}
}  // namespace

// The first match wins, so the order matters: a button usually carries an Image too and must be
// tested before it. A switched-off control falls through to what is left, such as "text", "image"
// or "panel".
std::string_view UiKindOf(const GameObject& object) {
  if (Enabled<Dropdown>(object)) return "dropdown";
  if (Enabled<InputField>(object)) return "input";
  if (Enabled<Slider>(object)) return "slider";
  if (Enabled<Toggle>(object)) return "toggle";
  if (Enabled<Button>(object)) return "button";
  if (object.GetComponent<ScrollRect>()) return "scroll";  // frozen ones too
  if (object.GetComponent<Text>()) return "text";           // hidden ones too
  if (object.GetComponent<Image>()) return object.transform().childCount() > 0 ? "panel" : "image";
  return "panel";
}

std::optional<std::string> UiLabelOf(const GameObject& object) {
  // An input field answers with its own text even when that is empty, so a placeholder label
  // inside it is never reported as its content.
  if (const InputField* input = Enabled<InputField>(object)) return input->text();
  if (const Dropdown* dropdown = Enabled<Dropdown>(object); dropdown && dropdown->captionText)
    return dropdown->captionText->text;
  if (const Text* own = Enabled<Text>(object)) return own->text;
  // Only controls borrow a label from their children. Without this test each panel would repeat
  // the first text found somewhere below it.
  if (!Enabled<Selectable>(object)) return std::nullopt;
  std::vector<const Text*> labels;
  CollectLabels(object, labels);
  if (labels.empty()) return std::nullopt;
  return labels.front()->text;
}

// Nothing is merged: an input field's text can appear a second time when an enabled label inside
// the field shows the same string.
std::vector<std::string> UiLabelsShownBy(const GameObject& object) {
  std::vector<std::string> shown;
  if (const InputField* input = Enabled<InputField>(object)) shown.push_back(input->text());
  std::vector<const Text*> labels;
  CollectLabels(object, labels);
  for (const Text* label : labels) shown.push_back(label->text);
  return shown;
}

bool UiShows(Engine& engine, std::string_view text) {
  UiLayout& layout = engine.Use<UiLayout>();
  // Searches what the layout draws, and compares raw text, not the escaped form of a dump line.
  // Each enabled Text of an object counts, while UiDumpLine reports a single label.
  for (const UiDrawItem& item : layout.Build())
    if (const GameObject* object = item.object.get())
      for (const Text* label : object->GetComponents<Text>())
        if (label->enabled() && label->text == text) return true;
  for (const GuiLabel& label : layout.guiLabels())
    if (label.text == text) return true;
  return false;
}

// Flags come out in the order of these tests, separated by single spaces: an open drop-down at
// index 2 starts with "value=2 open".
std::string UiFlagsOf(const GameObject& object) {
  std::string flags;
  if (const Selectable* control = Enabled<Selectable>(object); control && !control->IsInteractable())
    AddFlag(flags, "disabled");
  if (const Toggle* toggle = Enabled<Toggle>(object)) AddFlag(flags, toggle->isOn() ? "on" : "off");
  if (const Slider* slider = Enabled<Slider>(object)) AddFlag(flags, "value=" + Number(slider->value()));
  if (const Dropdown* dropdown = Enabled<Dropdown>(object)) {
    AddFlag(flags, "value=" + std::to_string(dropdown->value()));
    if (dropdown->isExpanded()) AddFlag(flags, "open");
  }
  if (const InputField* input = Enabled<InputField>(object); input && input->isFocused()) AddFlag(flags, "focused");
  // Looked up without Enabled, because the switched-off scroll view is the very case to report.
  if (const ScrollRect* scroll = object.GetComponent<ScrollRect>(); scroll && !scroll->enabled())
    AddFlag(flags, "frozen");
  if (IsHidden(object)) AddFlag(flags, "hidden");
  if (const Image* image = Enabled<Image>(object); image && image->type == Image::Type::Filled)
    AddFlag(flags, "fill=" + Number(image->shownFill()));
  std::string operations;
  // The first operation brings the "ops=" prefix and later ones a comma, so A and B give
  // "ops=A,B", added as one flag.
  for (const std::string& operation : ClickOperationsOf(object))
    operations.append(operations.empty() ? "ops=" : ",").append(operation);
  if (!operations.empty()) AddFlag(flags, operations);
  return flags;
}

std::string UiDumpLine(const GameObject& object) {
  // An object without a label and one with an empty label both print "".
  std::string line = World::PathOf(&object) + " " + std::string(UiKindOf(object)) + " \"" +
                     Escaped(UiLabelOf(object).value_or("")) + "\"";
  std::string flags = UiFlagsOf(object);
  return flags.empty() ? line : line + " " + flags;
}

std::vector<std::string> DumpUi(Engine& engine, const GameObject* subtree) {
  std::vector<std::string> lines;
  if (subtree) {
    // Activity up the whole hierarchy is checked once here, for the root; an inactive root gives
    // an empty list. This branch returns tree order and leaves out the immediate-mode labels.
    if (subtree->activeInHierarchy() && !subtree->IsDestroyPending()) DumpTree(*subtree, lines);
    return lines;
  }
  UiLayout& layout = engine.Use<UiLayout>();
  for (const UiDrawItem& item : layout.Build())
    if (const GameObject* object = item.object.get()) lines.push_back(UiDumpLine(*object));
  for (const GuiLabel& label : layout.guiLabels()) lines.push_back(GuiLabelLine(label));
  return lines;
}

}  // namespace torvu
