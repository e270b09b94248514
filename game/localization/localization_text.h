#pragma once
// Shows a label's scene text in the player's language, upper-cased.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/localization/languages.h"

namespace torvu {

class LocalizationText final : public Component {
 public:
  Ref<Text> myText;  // set in the scene, or the label of the first child
  std::string sourceText;  // the label's text when the component was created
  Languages currentLanguage = Languages::English;

  // Reads the stored language again and shows the label in it.
  void InitLocalizeText();
  // Takes the stored language when it is one of the table's (1 to the number of languages).
  void CheckForLanguage();

  void Awake() override;
  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowMeaning();
};

}  // namespace torvu
