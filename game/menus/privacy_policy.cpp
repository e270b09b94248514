/*
 * Copies the text set in the scene into the popup's label each time the popup is enabled, so a
 * changed AgrementText appears at the next opening.
 */
#include "game/menus/privacy_policy.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void PrivacyPolicy::OnEnable() {
  if (Text* label = m_Text_privacyPolicy.get()) label->SetText(AgrementText);
}

void PrivacyPolicy::VisitFields(FieldVisitor& v) {
  v.Field("m_Text_privacyPolicy", m_Text_privacyPolicy, FieldNeed::Required);
  v.Field("AgrementText", AgrementText);
}

TORVU_COMPONENT(PrivacyPolicy) {}

}  // namespace torvu
