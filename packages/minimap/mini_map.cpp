#include "packages/minimap/mini_map.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace torvu {

TORVU_COMPONENT(MiniMap) { type.Op("SetTarget", &MiniMap::SetTarget); }

namespace {

Color ColorOf(MiniMapKind kind) {
  switch (kind) {
    case MiniMapKind::Companion: return {0.2f, 0.5f, 1, 1};
    case MiniMapKind::Enemy: return {0.9f, 0.15f, 0.1f, 1};
    case MiniMapKind::Horse: return {0.6f, 0.4f, 0.2f, 1};
    case MiniMapKind::Waypoint: return {1, 0.85f, 0.1f, 1};
  }
  return Color::white();
}

}  // namespace

void MiniMap::Awake() { ClaimNewest(this); }

void MiniMap::OnDestroy() { Release(this); }

std::vector<MiniMapDot> MiniMap::Dots() const {
  std::vector<MiniMapDot> dots;
  if (!root || !root->activeInHierarchy() || !target || !(range > 0)) return dots;
  const Vector3 centre = target->transform().position();
  for (MiniMapItem* item : MiniMapItem::Enabled()) {
    if (!item->shown || item->gameObject() == target.get() || item->IsDestroyPending() ||
        item->gameObject()->IsDestroyPending())
      continue;
    const Vector3 off = item->transform().position() - centre;
    if (std::abs(off.x) > range || std::abs(off.z) > range) continue;
    dots.push_back({item->kind, {0.5f + off.x / (2 * range), 0.5f - off.z / (2 * range)}});
  }
  return dots;
}

void MiniMap::LateUpdate() {
  if (!root || !root->activeInHierarchy()) return;
  const std::vector<MiniMapDot> shown = Dots();
  for (std::size_t i = 0; i < shown.size(); ++i) Place(*DotObject(i), shown[i].where, ColorOf(shown[i].kind));
  for (std::size_t i = shown.size(); i < dots_.size(); ++i)
    if (dots_[i]) dots_[i]->SetActive(false);
  if (!centre_) {
    centre_ = GameObject::Create("You");
    centre_->transform().SetParent(&root->transform(), false);
    centre_->AddComponent<RectTransform>();
    centre_->AddComponent<Image>()->raycastTarget = false;
  }
  Place(*centre_, {0.5f, 0.5f}, Color::white());
  centre_->SetActive(target.get() != nullptr);
}

GameObject* MiniMap::DotObject(std::size_t index) {
  if (index >= dots_.size()) dots_.resize(index + 1);
  if (!dots_[index]) {
    GameObject* dot = GameObject::Create("Dot" + std::to_string(index));
    dot->transform().SetParent(&root->transform(), false);
    dot->AddComponent<RectTransform>();
    dot->AddComponent<Image>()->raycastTarget = false;
    dots_[index] = dot;
  }
  return dots_[index].get();
}

void MiniMap::Place(GameObject& dot, Vector2 where, Color color) {
  auto* rect = dot.GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = where;
  rect->sizeDelta = {dotSize, dotSize};
  dot.GetComponent<Image>()->color = color;
  dot.SetActive(true);
}

void MiniMap::VisitFields(FieldVisitor& v) {
  v.Field("root", root);
  v.Field("target", target);
  v.Field("range", range);
  v.Field("dotSize", dotSize);
}

}  // namespace torvu
