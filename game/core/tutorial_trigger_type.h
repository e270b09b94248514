#pragma once
// What a tutorial trigger zone teaches.
#include <cstdint>

namespace torvu {

enum class TutorialTriggerType : std::int32_t { Crouch = 0, LockOnEnemy = 1 };

}  // namespace torvu
