#pragma once
// The game's random numbers, seeded once so that a scripted run repeats exactly.
// Two streams: what happens in play (spawns, waves, rewards, companions and
// horses, AI choices) draws from the simulation stream; how it looks and
// sounds (sound repeats, thunder, skins, banners) from the presentation
// stream. A cosmetic draw therefore never moves a wave or a reward.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace torvu {

// Where the two streams stand; the engine's run keeps them.
struct RandomStates {
  std::uint64_t simulation = 0;
  std::uint64_t presentation = 0;

  // Both streams from one seed: the simulation stream starts at the seed
  // itself, so a seed deals the waves and rewards it always dealt; the
  // presentation stream starts at a mix of the seed of its own.
  static RandomStates FromSeed(std::uint64_t seed);
};

// One stream of numbers over a state kept elsewhere.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t& state) : state_(&state) {}

  // A whole number in [min, maxExclusive); min, without a draw, when the range is empty.
  int Range(int min, int maxExclusive);
  // A number in [min, max].
  float Range(float min, float max);
  // A number in [0, 1].
  float value();

  // A uniform index below `count`; none, without a draw, when `count` is 0.
  std::optional<std::size_t> PickIndex(std::size_t count);
  // A uniform element of `list`; null, without a draw, when the list is empty.
  template <class List>
  auto Pick(List& list) -> decltype(&list[0]) {
    const std::optional<std::size_t> index = PickIndex(list.size());
    return index ? &list[*index] : nullptr;
  }

 private:
  std::uint64_t Next();
  std::uint64_t* state_;
};

class Random {
 public:
  // Seeds both streams of the running engine.
  static void InitState(std::uint64_t seed);
  static RandomStream Simulation();
  static RandomStream Presentation();
};

}  // namespace torvu
