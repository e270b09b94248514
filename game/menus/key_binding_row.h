#pragma once
// One row of the controls panel: an action's caption and a button showing its
// key. Pressing the button asks the panel to take the next key for the action.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class KeyBindingRow final : public Component {
 public:
  std::string action;  // a name of KeyBindings ("Jump")
  Ref<Text> keyText;

  void OnClick_Rebind();
  // Shows the action's key, or that the next key is awaited.
  void Show(bool awaiting);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
