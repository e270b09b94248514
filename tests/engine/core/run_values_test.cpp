// What a run owns: each engine's values start from their defaults, an inner
// engine sees none of the outer one's and gives them back when it ends, and
// kept instances are the run's too.
#include "engine/core/run_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/world.h"

namespace torvu {
namespace {

struct Tally {
  int count = 0;
  Event<> raised;
};

TEST(RunValues, EachRunStartsFromTheDefaultsAndAnInnerRunHasItsOwn) {
  {
    Engine first;
    RunValue<Tally>().count = 5;
    RunValue<Tally>().raised.Add([] {});
  }
  Engine second;
  EXPECT_EQ(RunValue<Tally>().count, 0);
  EXPECT_TRUE(RunValue<Tally>().raised.empty()) << "no listener of the first run is left";
  RunValue<Tally>().count = 2;
  {
    Engine inner;
    EXPECT_EQ(RunValue<Tally>().count, 0);
    RunValue<Tally>().count = 9;
  }
  EXPECT_EQ(RunValue<Tally>().count, 2);
}

TEST(RunValues, NoRunNoValues) { EXPECT_EQ(CurrentRunValues(), nullptr); }

// Values go newest first, so one may still use an older one as it goes.
struct Older {
  std::vector<std::string>* said = nullptr;
  ~Older() {
    if (said) said->push_back("older");
  }
};
struct Newer {
  std::vector<std::string>* said = nullptr;
  ~Newer() {
    if (said) said->push_back("newer");
  }
};

TEST(RunValues, GoNewestFirst) {
  std::vector<std::string> said;
  {
    RunValues values;
    values.Get<Older>().said = &said;
    values.Get<Newer>().said = &said;
  }
  EXPECT_EQ(said, (std::vector<std::string>{"newer", "older"}));
}

class Keeper final : public Component, public KeptInstance<Keeper> {
 public:
  void Awake() override { ClaimFirst(this); }
  void OnDestroy() override { Release(this); }
};

TEST(KeptInstances, BelongToTheRunThatKeptThem) {
  EXPECT_EQ(Keeper::Instance(), nullptr) << "no run, nothing kept";
  Engine outer;
  Keeper* kept = GameObject::Create("Keeper")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), kept);
  {
    Engine inner;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    Keeper* own = GameObject::Create("InnerKeeper")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), own);
  }
  EXPECT_EQ(Keeper::Instance(), kept);
  Destroy(kept->gameObject());
  outer.Step(1.0 / 60);
  EXPECT_EQ(Keeper::Instance(), nullptr);
}

}  // namespace
}  // namespace torvu
