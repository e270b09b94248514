#pragma once
// A popup with one label for short messages (a reward, a purchase); its holder opens and closes it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class InfoDialoge final : public Component {
 public:
  Ref<Text> infoText;

  void ShowInformation(const std::string& msg);
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
