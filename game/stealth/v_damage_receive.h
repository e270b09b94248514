#pragma once
// A marker the enemies' models carry from the character package's set-up; it does nothing.
#include "engine/core/component.h"

namespace torvu {

class vDamageReceive final : public Component {};

}  // namespace torvu
