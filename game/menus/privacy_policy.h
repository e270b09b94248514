#pragma once
// The privacy-policy popup: shows the policy text set in the scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class PrivacyPolicy final : public Component {
 public:
  Ref<Text> m_Text_privacyPolicy;
  std::string AgrementText;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
