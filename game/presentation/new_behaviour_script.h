#pragma once
// An empty component some scene objects still carry; it does nothing.
#include "engine/core/component.h"

namespace torvu {

class NewBehaviourScript final : public Component {};

}  // namespace torvu
