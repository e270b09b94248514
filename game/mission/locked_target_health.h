#pragma once
// The health of the enemy the player's lock-on holds, as a bar on the HUD:
// `panel` is shown while a living target with a health is held, and `fill`
// is the share of health it has left.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;
class Image;
class LockOn;

class LockedTargetHealth final : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Image> fill;
  std::string playerTag = "Player";

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  LockOn* PlayersLockOn();
  Ref<LockOn> lockOn_;
};

}  // namespace torvu
