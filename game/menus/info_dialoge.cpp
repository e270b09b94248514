/*
 * Puts a message into the popup's label; if the label is missing, the text goes to the error log
 * so that it is not lost.
 */
#include "game/menus/info_dialoge.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void InfoDialoge::ShowInformation(const std::string& msg) {
  if (Text* label = infoText.get()) label->SetText(msg);
  else LogError(this, "has no label for: " + msg);
}

void InfoDialoge::VisitFields(FieldVisitor& v) { v.Field("infoText", infoText, FieldNeed::Required); }

TORVU_COMPONENT(InfoDialoge) { type.Op("ShowInformation", &InfoDialoge::ShowInformation); }

}  // namespace torvu
