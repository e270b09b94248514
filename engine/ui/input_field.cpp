/*
 * Holds an input's text and edit state. Typing, deleting and SetText all go through Set, which
 * cuts the text, refreshes the labels and then sends onValueChanged. Focus and EndEdit keep
 * UiEvents told which input is being edited.
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/utf8_text.h"

namespace torvu {

TORVU_COMPONENT(InputField) {
  type.Base<Selectable>()
      .Op("SetText", &InputField::SetText)
      .Op("Focus", &InputField::Focus)
      .Op("EndEdit", &InputField::EndEdit);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::Set(const std::string& text, bool notify) {
  // A limit of 0 or below keeps the whole text; a limit of 3 turns "abcd" into "abc".
  std::string kept(characterLimit > 0 ? FirstCodePoints(text, static_cast<std::size_t>(characterLimit)) : text);
  // Compared after the cut, so typing into a full input changes nothing and sends nothing.
  if (kept == text_) return;
  text_ = std::move(kept);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Focus() {
  if (focused_ || !CanAct()) return;
  focused_ = true;
  Engine::Get().Use<UiEvents>().SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared first, so an EndEdit reached again from ForgetFocus or an onEndEdit handler returns at
  // once instead of sending the event twice.
  focused_ = false;
  // Without a current engine there is no UiEvents to tell, but onEndEdit is still sent.
  if (Engine::HasCurrent()) Engine::Get().Use<UiEvents>().ForgetFocus(this);
  onEndEdit.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8) {
  if (!focused_ || !CanAct()) return;
  SetText(text_ + WithoutControlCharacters(utf8));
}

void InputField::Backspace() {
  if (!focused_ || !CanAct() || text_.empty()) return;
  std::string shorter = text_;
  DropLastCodePoint(shorter);
  SetText(shorter);
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  Focus();
}

void InputField::ShowText() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("text", text_);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("characterLimit", characterLimit);
  v.Field("onValueChanged", onValueChanged);
  v.Field("onEndEdit", onEndEdit);
}

}  // namespace torvu
