#pragma once
// How a tween's progress is shaped between its start and its end.
#include "engine/scene/enum_names.h"

namespace torvu {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
inline constexpr EnumName<Ease> kEaseNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
};
constexpr std::span<const EnumName<Ease>> EnumNames(Ease) { return kEaseNames; }

// `t` from 0 to 1 mapped onto 0 to 1.
float Evaluate(Ease ease, float t);

}  // namespace torvu
