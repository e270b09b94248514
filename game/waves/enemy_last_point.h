#pragma once
// The base of defend the base, a trigger zone: the first wave enemy to reach
// it (any of its hit zones entering) ends the mission, which is paid for the
// waves held; the Q key ends it the same way. It asks once; a mission that
// has ended already (the player died) keeps its ending.
#include "engine/core/component.h"

namespace torvu {

class EnemyLastPoint final : public Component {
 public:
  void OnTriggerEnter(Collider* other) override;
  void Update() override;

  bool reached() const { return reached_; }

 private:
  void BaseReached();
  bool reached_ = false;
};

}  // namespace torvu
