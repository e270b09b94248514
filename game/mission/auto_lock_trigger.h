#pragma once
// A zone inside which the player's lock-on takes targets by itself: switched
// on when the player walks in, off half a second after the player leaves
// (unless the player is back in by then). A used zone (isUsed) does nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class LockOn;

class AutoLockTrigger final : public Component {
 public:
  static constexpr float kOffDelay = 0.5f;

  bool isUsed = false;

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  static LockOn* PlayersLockOn(Collider* other);
  void SwitchOff();
  Ref<LockOn> lockOn_;
};

}  // namespace torvu
