// The two random streams: repeatable from the seed, apart from each other,
// and a pick from a list that is uniform and, from an empty one, no draw.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/engine.h"

namespace torvu {
namespace {

// The wide range makes it very unlikely that two different streams agree on all the draws by
// chance.
std::vector<int> Draws(RandomStream stream, int n = 8) {
  std::vector<int> draws;
  for (int i = 0; i < n; ++i) draws.push_back(stream.Range(0, 1000000));
  return draws;
}

TEST(RandomStreams, ASeedDealsTheSameStreamsInEveryRun) {
  std::vector<int> simulation, presentation;
  {
    // The inner scope ends this engine before the next one starts, so the second run gets its
    // streams from the seed alone.
    Engine run(42);
    simulation = Draws(Random::Simulation());
    presentation = Draws(Random::Presentation());
  }
  Engine again(42);
  EXPECT_EQ(Draws(Random::Simulation()), simulation);
  EXPECT_EQ(Draws(Random::Presentation()), presentation);
  EXPECT_NE(simulation, presentation);
  Random::InitState(43);
  EXPECT_NE(Draws(Random::Simulation()), simulation);
  Random::InitState(42);
  EXPECT_EQ(Draws(Random::Simulation()), simulation) << "seeding again starts the stream over";
}

TEST(RandomStreams, PresentationDrawsLeaveTheSimulationWhereItWas) {
  Engine quiet(7);
  const std::vector<int> expected = Draws(Random::Simulation());
  // Puts the simulation stream back to its start, so the draws below are compared with the same
  // eight numbers.
  Random::InitState(7);
  std::vector<int> interleaved;
  for (int i = 0; i < 8; ++i) {
    // Takes 1, then 2, up to 8 presentation draws, 36 in all, so an effect on the simulation would
    // show whatever the spacing.
    Draws(Random::Presentation(), i + 1);
    interleaved.push_back(Random::Simulation().Range(0, 1000000));
  }
  EXPECT_EQ(interleaved, expected);
}

TEST(RandomStreams, APickIsAnyElementAndAnEmptyListDrawsNothing) {
  Engine run(5);
  const std::vector<char> kinds = {'a', 'b', 'c'};
  std::set<char> picked;
  // With 200 uniform picks from three, the chance of missing a given element is (2/3)^200, and the
  // fixed seed makes the outcome repeat.
  for (int i = 0; i < 200; ++i) {
    const char* kind = Random::Simulation().Pick(kinds);
    ASSERT_NE(kind, nullptr);
    picked.insert(*kind);
  }
  EXPECT_EQ(picked, (std::set<char>{'a', 'b', 'c'}));

  Random::InitState(5);
  // The first number after seeding with 5. The two empty picks below must leave it as the next
  // one.
  const int untouched = Random::Simulation().Range(0, 1000000);
  Random::InitState(5);
  std::vector<int> none;
  EXPECT_EQ(Random::Simulation().Pick(none), nullptr);
  EXPECT_EQ(Random::Simulation().PickIndex(0), std::nullopt);
  EXPECT_EQ(Random::Simulation().Range(0, 1000000), untouched) << "an empty pick takes no number from the stream";
}

}  // namespace
}  // namespace torvu
