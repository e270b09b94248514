/*
 * Registers Image with its bindable SetFillAmount, lists its fields for visitors and bounds the
 * stored fill amount for drawing.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Image) { type.Op("SetFillAmount", &Image::SetFillAmount); }

// NaN is tested first, since comparisons cannot bring it into range; 1.7 gives 1 and -0.2 gives 0.
float Image::shownFill() const { return std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount); }

void Image::VisitFields(FieldVisitor& v) {
  VisitAsset(v, "sprite", sprite);
  v.Field("color", color);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillAmount", fillAmount);
  v.Field("raycastTarget", raycastTarget);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace torvu
