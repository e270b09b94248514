#pragma once
// The tutorial's guiding arrow in the level, hidden until the player has read
// how to move. The newest one is Instance().
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"

namespace torvu {

class ArrowIndicator final : public Component, public KeptInstance<ArrowIndicator> {
 public:
  Ref<GameObject> arrow;

  void ShowArrow();

  void Awake() override { ClaimNewest(this); }
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
