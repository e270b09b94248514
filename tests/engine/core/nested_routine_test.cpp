/*
 * Checks routines that wait for other routines, by stepping the engine and reading the log they
 * write. When an inner routine ends, the ones waiting for it go on at that same point instead of a
 * frame or fixed step later. Stopping the outermost one must also end the whole chain below it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// Outer waits for Inner, which takes two frames; both write what they reach.
class Nesting : public Component {
 public:
  std::vector<std::string> log;
  Routine Inner() {
    co_await NextFrame();
    log.push_back("inner 1");
    co_await NextFrame();
    log.push_back("inner 2");
  }
  Routine Middle() {
    co_await Inner();
    log.push_back("middle");
  }
  Routine Outer() {
    co_await Middle();
    log.push_back("outer");
  }
  Routine TwoFixedSteps() {
    co_await WaitForFixedUpdateThenLog();
    co_await WaitForFixedUpdate();
    log.push_back("outer");
  }
  Routine WaitForFixedUpdateThenLog() {
    co_await WaitForFixedUpdate();
    log.push_back("inner");
  }
};

class NestedRoutines : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after engine, so the object is created while the engine exists.
  Nesting* nesting = GameObject::Create("nesting")->AddComponent<Nesting>();
};

TEST_F(NestedRoutines, EveryOuterLevelGoesOnInTheFrameTheInnerOneEnds) {
  nesting->StartCoroutine(nesting->Outer());
  engine.Step(kFrame);
  EXPECT_EQ(nesting->log, (std::vector<std::string>{"inner 1"}));
  engine.Step(kFrame);
  // Three levels finish in one step: Inner's end resumes Middle, whose end resumes Outer.
  EXPECT_EQ(nesting->log, (std::vector<std::string>{"inner 1", "inner 2", "middle", "outer"}));
}

TEST_F(NestedRoutines, AnInnerRoutineEndingAfterAFixedStepLetsTheOuterGoOnThere) {
  nesting->StartCoroutine(nesting->TwoFixedSteps());
  engine.Step(0.04);  // two fixed steps: the outer waits for the second right after the first
  EXPECT_EQ(nesting->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(NestedRoutines, StoppingTheOuterRoutineStopsTheOnesItWaitsFor) {
  RoutineId outer = nesting->StartCoroutine(nesting->Outer());
  engine.Step(kFrame);
  nesting->StopCoroutine(outer);
  // Three more frames would be enough for Inner's second wait to end, so the missing "inner 2"
  // shows that it was stopped too.
  for (int frame = 0; frame < 3; ++frame) engine.Step(kFrame);
  EXPECT_EQ(nesting->log, (std::vector<std::string>{"inner 1"}));
  // The nested routines must leave the scheduler as well, not just fall silent.
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

}  // namespace
}  // namespace torvu
