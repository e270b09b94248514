#pragma once
// Bound to interface and animation events: switches its own object off, or
// stops the object's animator.
#include "engine/core/component.h"

namespace torvu {

class HideGameobject final : public Component {
 public:
  void HideThis();
  void HideAnimator();
};

}  // namespace torvu
