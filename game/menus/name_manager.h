#pragma once
// The name popup: types a prompt, then offers the input and the OK button.
// The stored name is the typed one made printable and cut (CleanPlayerName);
// only a name with nothing left counts as empty, so blanks are a name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace torvu {

class TextTyper;

class NameManager final : public Component {
 public:
  static constexpr const char* kPrompt = "Enter your name......!";

  Ref<TextTyper> nameText;
  Ref<InputField> nameInput;
  Ref<GameObject> okButton;
  Ref<Text> placeholderText;
  Ref<GameObject> required;

  void SetName();
  const std::string& acceptedName() const { return name_; }

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void TypePrompt();
  void ShowInput();
  void ShowInputControls(bool shown);

  std::string name_;
};

}  // namespace torvu
