/*
 * Draws random numbers from the two states that the running engine holds. A RandomStream only
 * points at one of them, so a draw moves the engine's own state on, and streams taken separately
 * from the same state continue one sequence.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace torvu {

namespace {
constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;
// Sets the presentation stream apart from the simulation stream of the same seed.
constexpr std::uint64_t kPresentationKey = 0x50524553454E5421ull;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

RandomStates RandomStates::FromSeed(std::uint64_t seed) {
  return {seed, Mix(seed ^ kPresentationKey)};
}

// splitmix64: small, fast, and the same sequence on every machine.
std::uint64_t RandomStream::Next() { return Mix(*state_ += kGoldenGamma); }

int RandomStream::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits before subtracting, since a span such as -2000000000 to 2000000000 does not
  // fit an int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

float RandomStream::value() {
  // The top 53 bits fit a double exactly; dividing by the largest such number, not by 2^53, lets
  // the result reach 1 itself.
  return static_cast<float>(static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1));
}

std::optional<std::size_t> RandomStream::PickIndex(std::size_t count) {
  if (count == 0) return std::nullopt;
  return static_cast<std::size_t>(Next() % count);
}

void Random::InitState(std::uint64_t seed) { Engine::Get().randomStates() = RandomStates::FromSeed(seed); }

RandomStream Random::Simulation() { return RandomStream(Engine::Get().randomStates().simulation); }

RandomStream Random::Presentation() { return RandomStream(Engine::Get().randomStates().presentation); }

}  // namespace torvu
