#include "engine/ui/text.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Text) { type.Op("SetText", &Text::SetText); }

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("minFontSize", minFontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
  VisitAsset(v, "font", font);
  v.Field("raycastTarget", raycastTarget);
}

}  // namespace torvu
