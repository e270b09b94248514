#pragma once
// How a tween's progress is shaped between its start and its end.
namespace torvu {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// `t` from 0 to 1 mapped onto 0 to 1.
float Evaluate(Ease ease, float t);

}  // namespace torvu
