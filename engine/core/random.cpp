/*
 * Turns one 64-bit state held by the engine into whole numbers and fractions. Both kinds of draw
 * advance that state, so adding or reordering calls changes the rest of a seeded run.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace torvu {

namespace {
// splitmix64: small, fast, and the same sequence on every machine.
std::uint64_t Next(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t& State() { return Engine::Get().randomState(); }
}  // namespace

void Random::InitState(std::uint64_t seed) { State() = seed; }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first: from -2000000000 to 2000000000 the span is 4000000000, which an int cannot
  // hold.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next(State()) % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() {
  return static_cast<float>(static_cast<double>(Next(State()) >> 11) / static_cast<double>((1ull << 53) - 1));
}

}  // namespace torvu
