/*
 * Draws the map anew in every LateUpdate: Dots() turns the enabled map items into positions in the
 * unit square, and LateUpdate lays a growing pool of UI images over them, switching off the
 * surplus. Dots() changes nothing, so the script state printed by DescribeDots comes from the same
 * calculation as the picture. A pool image belongs to an index, not to an item, so Place sets its
 * position, size and colour every time.
 */
#include "packages/minimap/mini_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace torvu {

namespace {

// "dots=3 enemy=2 pinned=1 companion=1 horse=0 waypoint=0": what the map shows now.
std::string DescribeDots(const MiniMap& map) {
  // Indexed by the numeric value of MiniMapKind, so the order of that enum decides which count is
  // printed under which name, and a fifth kind needs a fifth slot.
  int counts[4] = {}, pinned = 0;
  const std::vector<MiniMapDot> dots = map.Dots();
  for (const MiniMapDot& dot : dots) {
    ++counts[static_cast<int>(dot.kind)];
    pinned += dot.pinned;
  }
  return "dots=" + std::to_string(dots.size()) + " enemy=" + std::to_string(counts[1]) + " pinned=" +
         std::to_string(pinned) + " companion=" + std::to_string(counts[0]) + " horse=" + std::to_string(counts[2]) +
         " waypoint=" + std::to_string(counts[3]);
}

}  // namespace

TORVU_COMPONENT(MiniMap) { type.Op("SetTarget", &MiniMap::SetTarget).State(DescribeDots); }

namespace {

// A pinned dot is smaller: the enemy is out there, not at that spot.
constexpr float kPinnedScale = 0.7f;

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
  // Written as !(range > 0) so that NaN is turned away too; the divisions below rely on a positive
  // range.
  if (!root || !root->activeInHierarchy() || !target || !(range > 0)) return dots;
  const Vector3 centre = target->transform().position();
  for (MiniMapItem* item : MiniMapItem::Enabled()) {
    if (!item->shown || item->gameObject() == target.get() || item->IsDestroyPending() ||
        item->gameObject()->IsDestroyPending())
      continue;
    Vector3 off = item->transform().position() - centre;
    // The larger of the two ground axes, not the straight distance, because the map is square;
    // height is ignored.
    const float reach = std::max(std::abs(off.x), std::abs(off.z));
    const bool pinned = reach > range;
    if (pinned && !(pinFarEnemies && item->kind == MiniMapKind::Enemy)) continue;
    // Both axes shrink by one factor, which keeps the direction. With range 40, an offset of (80,
    // 20) becomes (40, 10) and lands at (1, 0.375), on the right edge.
    if (pinned) off = off * (range / reach);
    // North is positive z but the square's y grows downwards, hence the minus.
    dots.push_back({item->kind, {0.5f + off.x / (2 * range), 0.5f - off.z / (2 * range)}, pinned});
  }
  return dots;
}

void MiniMap::LateUpdate() {
  if (!root || !root->activeInHierarchy()) return;
  const std::vector<MiniMapDot> shown = Dots();
  for (std::size_t i = 0; i < shown.size(); ++i)
    Place(*DotObject(i), shown[i].where, ColorOf(shown[i].kind), shown[i].pinned ? kPinnedScale : 1);
  // Left over from a frame with more dots; kept for reuse, not destroyed.
  for (std::size_t i = shown.size(); i < dots_.size(); ++i)
    if (dots_[i]) dots_[i]->SetActive(false);
  if (!centre_) {
    centre_ = GameObject::Create("You");
    centre_->transform().SetParent(&root->transform(), false);
    centre_->AddComponent<RectTransform>();
    centre_->AddComponent<Image>()->raycastTarget = false;
  }
  Place(*centre_, {0.5f, 0.5f}, Color::white(), 1);
  // Must follow Place, which switches the object on even when there is no target.
  centre_->SetActive(target.get() != nullptr);
}

GameObject* MiniMap::DotObject(std::size_t index) {
  if (index >= dots_.size()) dots_.resize(index + 1);
  // Also makes a new object for an old slot whose ref has become empty.
  if (!dots_[index]) {
    GameObject* dot = GameObject::Create("Dot" + std::to_string(index));
    dot->transform().SetParent(&root->transform(), false);
    dot->AddComponent<RectTransform>();
    dot->AddComponent<Image>()->raycastTarget = false;
    dots_[index] = dot;
  }
  return dots_[index].get();
}

void MiniMap::Place(GameObject& dot, Vector2 where, Color color, float scale) {
  auto* rect = dot.GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = where;
  rect->sizeDelta = {dotSize * scale, dotSize * scale};
  dot.GetComponent<Image>()->color = color;
  dot.SetActive(true);
}

void MiniMap::VisitFields(FieldVisitor& v) {
  v.Field("root", root);
  v.Field("target", target);
  v.Field("range", range);
  v.Field("dotSize", dotSize);
  v.Field("pinFarEnemies", pinFarEnemies);
}

}  // namespace torvu
