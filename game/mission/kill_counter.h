#pragma once
// The HUD's kill count label.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class KillCounter final : public Component {
 public:
  Ref<Text> countText;

  void SetCounter(int value);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
