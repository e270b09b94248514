#include "packages/minimap/mini_map_item.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(MiniMapItem) {
  type.Op("Show", &MiniMapItem::Show);
  type.Op("Hide", &MiniMapItem::Hide);
}

void MiniMapItem::VisitFields(FieldVisitor& v) {
  v.Field("kind", kind);
  v.Field("shown", shown);
}

}  // namespace torvu
