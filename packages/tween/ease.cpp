/*
 * Clamps progress to 0 to 1, then bends it; the halves of InOutQuad meet at 0.5.
 */
#include "packages/tween/ease.h"

namespace torvu {

float Evaluate(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace torvu
