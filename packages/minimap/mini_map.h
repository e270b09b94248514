#pragma once
// The corner map of the HUD: a square panel (`root`, a UI object) centred on
// the target it follows, north up, with a dot for each shown map item within
// `range` metres and one for the target itself. An enemy farther off stays on
// the map, pinned to its edge in the direction it lies, so the player always
// sees which way the fight is. The dots are UI images under the root, so both
// hosts see them as they see the rest of the HUD.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/minimap/mini_map_item.h"

namespace torvu {

class GameObject;

struct MiniMapDot {
  MiniMapKind kind;
  Vector2 where;  // in the square: (0, 0) top left, (1, 1) bottom right
  bool pinned = false;  // beyond the range, drawn on the edge
};

// The newest one is Instance().
class MiniMap final : public Component, public KeptInstance<MiniMap> {
 public:

  Ref<GameObject> root;
  Ref<GameObject> target;
  float range = 40;   // metres from the centre to an edge
  float dotSize = 10;  // in reference pixels
  bool pinFarEnemies = true;

  void SetTarget(GameObject* newTarget) { target = newTarget; }
  // The dots the map shows now; none while the root is hidden or there is no target.
  std::vector<MiniMapDot> Dots() const;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* DotObject(std::size_t index);
  void Place(GameObject& dot, Vector2 where, Color color, float scale);

  std::vector<Ref<GameObject>> dots_;
  Ref<GameObject> centre_;
};

}  // namespace torvu
