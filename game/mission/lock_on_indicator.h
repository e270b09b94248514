#pragma once
// The marker shown while the player's lock-on holds a target. Hiding it also
// puts away the automatic lock-on zone and switches automatic targeting off.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class LockOnIndicator final : public Component {
 public:
  Ref<GameObject> indicator;
  Ref<GameObject> autolockTrigger;

  void ShowIndicator();
  void HideIndicator();
  // The same, `time` seconds of game time from now.
  void HideIndicator(float time);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
