/*
 * Registers the label component, lists the fields a visitor sees, and works out its smallest
 * drawing size.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Text) { type.Op("SetText", &Text::SetText); }

int Text::shrinkLimit() const {
  if (minFontSize < 0) return fontSize;
  // With minFontSize 0, size 40 may shrink to 24, size 20 to 16 (not 12), and size 14 stays 14.
  int smallest = minFontSize > 0 ? minFontSize
                                 : std::max(kSmallestReadable, static_cast<int>(std::lround(static_cast<float>(fontSize) * kDefaultShrink)));
  return std::min(smallest, fontSize);
}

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
