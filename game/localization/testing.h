#pragma once
// A small screen for looking words up by hand: type a word, pick a language, press the button.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace torvu {

class Testing final : public Component {
 public:
  Ref<InputField> word;
  Ref<Text> meaning;
  Ref<Dropdown> languages;

  // Fills the drop-down with every language's name, in value order.
  void Start() override;
  void OnButtonPress();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
