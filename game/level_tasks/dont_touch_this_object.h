#pragma once
// A story zone the player must not leave: stepping out of it loses the
// mission, the result screen a second later.
#include "engine/core/component.h"

namespace torvu {

class DontTouchThisObject final : public Component {
 public:
  void OnTriggerExit(Collider* other) override;
};

}  // namespace torvu
