#pragma once
// The base of defend the base, a trigger zone: the first wave enemy to reach
// it (any of its hit zones entering) ends the mission, which is paid for the
// waves held; the Q key ends it the same way. It ends a mission once, and
// not at all once the player has died in it.
#include "engine/core/component.h"

namespace torvu {

class EnemyLastPoint final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider* other) override;
  void Update() override;

  bool reached() const { return reached_; }

 private:
  void BaseReached();
  void PlayerDied() { closed_ = true; }
  bool reached_ = false;
  bool closed_ = false;
};

}  // namespace torvu
