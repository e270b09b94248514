#pragma once
// The main menu's top bar: the player's cash, name and level.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class TopBarScript final : public Component {
 public:
  Ref<Text> nameText;
  Ref<Text> cashText;
  Ref<Text> levelText;

  // Shows the stored values again; called by everything that changes them.
  void Initialization();

  void OnEnable() override { Initialization(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
