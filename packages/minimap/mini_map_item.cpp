/*
 * Keeps one list of the enabled items for the run: OnEnable appends, OnDisable erases. Enabled()
 * returns that list itself, not a copy, so enabling or disabling an item while looping over it
 * invalidates the loop.
 */
#include "packages/minimap/mini_map_item.h"

#include <algorithm>

#include "engine/core/run_values.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {
// Kept as they are enabled, for the run they belong to.
struct EnabledMiniMapItem {
  std::vector<MiniMapItem*> list;
};
std::vector<MiniMapItem*>& EnabledItems() { return RunValue<EnabledMiniMapItem>().list; }
}  // namespace

const std::vector<MiniMapItem*>& MiniMapItem::Enabled() { return EnabledItems(); }

void MiniMapItem::OnEnable() { EnabledItems().push_back(this); }

// Erasing keeps the others in their order.
void MiniMapItem::OnDisable() { std::erase(EnabledItems(), this); }

TORVU_COMPONENT(MiniMapItem) {
  type.Op("Show", &MiniMapItem::Show);
  type.Op("Hide", &MiniMapItem::Hide);
}

void MiniMapItem::VisitFields(FieldVisitor& v) {
  v.Field("kind", kind);
  v.Field("shown", shown);
}

}  // namespace torvu
