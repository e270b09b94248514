/*
 * Gives each kind of tutorial zone a number and a name, found through EnumNames.
 */
#pragma once
// What a tutorial trigger zone teaches.
#include <cstdint>
#include <span>

#include "engine/scene/enum_names.h"

namespace torvu {

enum class TutorialTriggerType : std::int32_t { Crouch = 0, LockOnEnemy = 1 };
inline constexpr EnumName<TutorialTriggerType> kTutorialTriggerTypeNames[] = {
    {TutorialTriggerType::Crouch, "Crouch"}, {TutorialTriggerType::LockOnEnemy, "LockOnEnemy"}};
// The argument's value is ignored; its type alone picks the overload.
constexpr std::span<const EnumName<TutorialTriggerType>> EnumNames(TutorialTriggerType) {
  return kTutorialTriggerTypeNames;
}

}  // namespace torvu
