#pragma once
// A one-line text input. A press focuses it; the keyboard then types into it
// until the player presses elsewhere or submits, which ends the edit.
#include <string>
#include <string_view>

#include "engine/scene/bindings.h"
#include "engine/ui/selectable.h"

namespace torvu {

class Text;

class InputField final : public Selectable {
 public:
  Ref<Text> textComponent;  // the label that shows the text
  Ref<Text> placeholder;    // shown while the text is empty
  int characterLimit = 0;   // in characters; 0 for no limit
  Bindings onValueChanged;  // sends the new text to dynamic bindings
  Bindings onEndEdit;       // sends the text when an edit ends

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the character limit); sends onValueChanged when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const { return focused_; }
  // Starts an edit: the input becomes the one the keyboard types into. Only
  // while interactable and active.
  void Focus();
  // Ends the edit, if one is going on, and sends onEndEdit.
  void EndEdit();
  // Typing, while focused: text goes at the end, within the character limit.
  void InsertText(std::string_view utf8);
  void Backspace();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(const std::string& text, bool notify);
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

}  // namespace torvu
