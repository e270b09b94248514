#pragma once
// The game's one random source, seeded once so that a scripted run repeats exactly.
#include <cstdint>

namespace torvu {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // A whole number in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A number in [min, max].
  static float Range(float min, float max);
  // A number in [0, 1].
  static float value();
};

}  // namespace torvu
