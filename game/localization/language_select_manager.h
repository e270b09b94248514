#pragma once
// The language popup's buttons: stores the player's choice and shows every
// label on screen in it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;

class LanguageSelectManager final : public Component {
 public:
  Ref<GameObject> languagePanel;  // the popup of language buttons

  // `value` is the stored form: the `Languages` value plus one.
  void SetLanguage(int value);
  // The menu's language button and the popup's close button.
  void OnClick_OpenLanguagePanel();
  void OnClick_CloseLanguagePanel();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
