/*
 * Drives the engine with chosen frame lengths and checks what depends on its clocks: the number of
 * fixed steps, routine waits, delayed calls and the Time values. Game time is the frame length,
 * clamped and then scaled, while real time takes the frame as it is. The Routines tests start work
 * on one Waiter and read the order of events from its log. Waits are only looked at while the
 * engine steps, so the frames given to Step decide when anything resumes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {
namespace {

class FixedCounter : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

struct FixedStepCase {
  double frameSeconds;
  int frames;
  double timeScale;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

// Starts from a fresh engine, so no time left over from another case can add a step.
TEST_P(FixedSteps, CountFollowsScaledTime) {
  const auto& c = GetParam();
  Engine engine;
  auto* counter = GameObject::Create("physics")->AddComponent<FixedCounter>();
  Time::SetTimeScale(static_cast<float>(c.timeScale));
  for (int i = 0; i < c.frames; ++i) engine.Step(c.frameSeconds);
  EXPECT_EQ(counter->steps, c.expectedSteps);
}

// Only whole steps count. In the last case 1/3 s divided by 0.02 s is 16.67, which gives 16 steps.
// In the one before, a frame of 0.1 s at double speed covers 0.2 s and runs 10 steps, so ten
// frames make 100.
INSTANTIATE_TEST_SUITE_P(Frames, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0 / 60, 60, 1.0, 50},   // 1 s at 0.02 s steps
                                           FixedStepCase{0.02, 10, 1.0, 10},       // exactly one a frame
                                           FixedStepCase{1.0 / 60, 60, 0.5, 25},   // half speed
                                           FixedStepCase{1.0 / 60, 60, 0.0, 0},    // paused
                                           FixedStepCase{0.1, 10, 2.0, 100},       // several a frame
                                           FixedStepCase{2.0, 1, 1.0, 16}));       // clamped to 1/3 s

class Waiter : public Component {
 public:
  std::vector<std::string> log;
  Routine Scaled() {
    co_await WaitForSeconds(1.0);
    log.push_back("scaled");
  }
  Routine Real() {
    co_await WaitForSecondsRealtime(1.0);
    log.push_back("real");
  }
  Routine Frames() {
    log.push_back("frame0");
    co_await NextFrame();
    log.push_back("frame1");
    co_await WaitForFixedUpdate();
    log.push_back("fixed");
  }
  Routine Inner() {
    co_await NextFrame();
    log.push_back("inner");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer");
  }
  void Later() { log.push_back("invoked"); }
};

class Routines : public ::testing::Test {
 protected:
  void StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number
    // loses no frame. 0.9 s gives 54 frames and 0.2 s gives 12.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(1.0 / 60);
  }
  Engine engine;
  Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
};

TEST_F(Routines, ScaledWaitsAndInvokesStandStillAtTimeScaleZeroWhileRealWaitsGoOn) {
  waiter->StartCoroutine(waiter->Scaled());
  waiter->StartCoroutine(waiter->Real());
  waiter->Invoke(&Waiter::Later, 1.0f);
  Time::SetTimeScale(0);
  StepSeconds(2);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  // Scaled time has stood at zero until here, so 0.9 s is still short of the 1 s that both the
  // routine and the delayed call need. The next 0.2 s takes it to 1.1 s.
  StepSeconds(0.9);
  EXPECT_EQ(waiter->log.size(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"real", "scaled", "invoked"}));
}

TEST_F(Routines, RunUntilFirstWaitAtOnceThenFrameByFrame) {
  waiter->StartCoroutine(waiter->Frames());
  // StartCoroutine itself runs the body up to its first wait, before any step.
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"frame0"}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"frame0", "frame1"}));
  engine.Step(0.002);  // 0.0187 s in all: not yet time for the first fixed step
  EXPECT_EQ(waiter->log.size(), 2u);
  // Brings the total to about 0.0207 s, past the first fixed step at 0.02 s.
  engine.Step(0.002);
  EXPECT_EQ(waiter->log.back(), "fixed");
}

// Starts a routine from FixedUpdate that waits for the end of the fixed step, as
// code reading what the physics step did would. Steps are counted from 1.
class AfterPhysics : public Component {
 public:
  // Zero means not started yet, which works because steps are counted from 1.
  std::uint64_t startedIn = 0;
  std::vector<std::uint64_t> resumedIn;
  static std::uint64_t Step() { return Engine::Get().time().fixedStepCount; }
  void FixedUpdate() override {
    // Starts the routine in the first fixed step only; a second one would add its own entries to
    // resumedIn.
    if (startedIn) return;
    startedIn = Step();
    StartCoroutine(Wait());
  }
  Routine Wait() {
    co_await WaitForFixedUpdate();
    resumedIn.push_back(Step());
    co_await WaitForFixedUpdate();
    resumedIn.push_back(Step());
  }
};

TEST_F(Routines, AWaitForTheFixedStepAskedForInFixedUpdateEndsWithThatStep) {
  auto* physics = GameObject::Create("physics")->AddComponent<AfterPhysics>();
  engine.Step(0.04);  // two fixed steps
  ASSERT_EQ(physics->startedIn, 1u);
  EXPECT_EQ(physics->resumedIn, (std::vector<std::uint64_t>{1, 2})) << "the step it was asked in, then the next";
}

TEST_F(Routines, NestedRoutineFinishesBeforeOuterGoesOn) {
  waiter->StartCoroutine(waiter->Outer());
  // Outer runs into Inner at once, and Inner waits before writing anything.
  EXPECT_TRUE(waiter->log.empty());
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Routines, DeactivationStopsRoutinesButNotDelayedCalls) {
  GameObject* parent = GameObject::Create("parent");
  waiter->transform().SetParent(&parent->transform());
  RoutineId id = waiter->StartCoroutine(waiter->Scaled());
  waiter->Invoke(&Waiter::Later, 0.5f);
  // Switches off the parent, not the waiter's own object, so losing active state through the
  // hierarchy is enough to stop the routine.
  parent->SetActive(false);
  EXPECT_FALSE(engine.scheduler().IsRunning(id));
  parent->SetActive(true);
  // Passes both the 0.5 s of the delayed call and the 1 s of the routine. "scaled" stays missing,
  // so activating the parent again does not revive the routine.
  StepSeconds(1.5);
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"invoked"}));
}

TEST_F(Routines, DestroyStopsRoutinesAndCancelsInvokes) {
  int ticks = 0;
  waiter->StartCoroutine(waiter->Scaled());
  waiter->InvokeRepeating("tick", [&ticks] { ++ticks; }, 0.1f, 0.1f);
  Destroy(waiter->gameObject());
  // The object goes at the end of this frame, at 1/60 s, well before the first tick is due at 0.1
  // s.
  engine.Step(1.0 / 60);
  StepSeconds(2);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, RepeatingInvokeAndCancel) {
  waiter->InvokeRepeating(&Waiter::Later, 0.5f, 0.25f);
  StepSeconds(1.0);  // at 0.5, 0.75, 1.0
  EXPECT_EQ(waiter->log.size(), 3u);
  EXPECT_TRUE(waiter->IsInvoking(&Waiter::Later));
  // The member function pointer identifies the delayed call, so the same pointer that started it
  // finds and cancels it.
  waiter->CancelInvoke(&Waiter::Later);
  StepSeconds(1.0);
  EXPECT_EQ(waiter->log.size(), 3u);
}

TEST_F(Routines, StoppingItselfEndsAtTheNextWait) {
  struct SelfStopper : Component {
    int steps = 0;
    Routine Run() {
      ++steps;
      // Called from inside the running routine, this does not cut it off here. The body goes on to
      // the next co_await and is never resumed, so steps stays at 1.
      StopAllCoroutines();
      co_await NextFrame();
      ++steps;
    }
  };
  auto* stopper = GameObject::Create("s")->AddComponent<SelfStopper>();
  stopper->StartCoroutine(stopper->Run());
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(stopper->steps, 1);
}

TEST_F(Routines, ARoutineIsRefusedWhereItCouldNeverRun) {
  // Never attached to an object, so StartCoroutine refuses it and returns 0, the same answer an
  // inactive object gives.
  Waiter onNoObject;
  EXPECT_EQ(onNoObject.StartCoroutine(onNoObject.Scaled()), 0u);
  waiter->gameObject()->SetActive(false);
  EXPECT_EQ(waiter->StartCoroutine(waiter->Scaled()), 0u);
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
}

// Throws when asked whether it is done, so the failure arises in the wait and not in the routine's
// own code.
struct BrokenOperation : AsyncOperation {
  bool isDone() const override { throw std::runtime_error("lost connection"); }
};

TEST_F(Routines, AWaitThatThrowsStopsItsRoutineAndTheFrameGoesOn) {
  struct Broken {
    static Routine Condition() {
      co_await WaitUntil([]() -> bool { throw std::runtime_error("no such level"); });
    }
    static Routine Operation() { co_await WaitFor(std::make_shared<BrokenOperation>()); }
  };
  std::vector<std::string> errors;
  Log::SetSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  waiter->StartCoroutine(Broken::Condition());
  waiter->StartCoroutine(Broken::Operation());
  // Started after the two broken routines, to show that their failures do not keep a later one
  // from running.
  waiter->StartCoroutine(waiter->Scaled());
  EXPECT_NO_THROW(StepSeconds(1.1));
  Log::SetSink(nullptr);
  EXPECT_EQ(waiter->log, std::vector<std::string>{"scaled"});
  EXPECT_EQ(engine.scheduler().RoutineCount(), 0u);
  // About 66 frames pass but each broken routine logs one error, so it is dropped at the first
  // failure and not tried again. The errors come in the order the routines were started.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no such level"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("lost connection"), std::string::npos) << errors[1];
}

TEST(TimeState, ScaledAndRealClocksAndClamp) {
  Engine engine;
  Time::SetTimeScale(0.5f);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  engine.Step(1.0);  // clamped to a third of a second of game time
  // The clamp comes before the scale: 1 s becomes 1/3 s, then half of that. Game time is 0.05 +
  // 0.1667 = 0.2167 s, while the real clock adds the unclamped 0.1 + 1.0.
  EXPECT_NEAR(Time::time(), 0.05 + 0.5 / 3, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1, 1e-6);
}

}  // namespace
}  // namespace torvu
