/*
 * Runs an Animator inside a real Engine and checks how its parameters move it between named
 * states. The fixture gives an enemy three states and three transitions; the tests set parameters,
 * step the engine one frame at a time and read back the state, its clock, the triggers and the log
 * of calls. Setting a parameter moves nothing by itself, since transitions are taken during Step,
 * while Play changes the state at once. The last test uses an animator that lists no states and
 * calls it by method name through the Registry.
 */
#include "engine/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_printer.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;

// An enemy: idles, draws its bow while "IsBowEquiped" holds, dies on "Death" from anywhere.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    GameObject* enemy = GameObject::Create("Enemy");
    // Switched off while the lists are filled and on again at the end, so the animator first
    // becomes active with its states and transitions in place.
    enemy->SetActive(false);
    animator_ = enemy->AddComponent<Animator>();
    animator_->states = {"Idle", "Bow", "Death"};
    // A row reads from, to, trigger, boolean and the value wanted of that boolean. An empty "from"
    // matches whatever state is current, so the last row leads to Death from Idle and Bow alike.
    animator_->transitions = {
        {"Idle", "Bow", "", "IsBowEquiped", true},
        {"Bow", "Idle", "", "IsBowEquiped", false},
        {"", "Death", "Death", "", true},
    };
    enemy->SetActive(true);
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
  }

  // Members are built before the constructor body runs, so the engine already exists when the body
  // creates the enemy.
  Engine engine_;
  Animator* animator_;
};

// What `dump PATH Animator` adds after the fields: the state and every parameter set so far.
TEST_F(AnimatorTest, DescribesItsStateAndParametersForADump) {
  EXPECT_EQ(DescribeComponentState(*animator_),
            "state=Idle time=0.00 bools=none floats=none integers=none triggers=none");
  animator_->SetBool("IsBowEquiped", true);
  animator_->SetFloat("Speed", 0.5f);
  animator_->SetInteger("Combo", 2);
  // The first of the 30 frames goes into entering Bow, whose clock then starts at 0, so 29 frames
  // count: 29 / 60 = 0.483, shown as 0.48.
  RunFrames(30);
  animator_->SetTrigger("Death");
  // No transition names "Attack", so it stays set through the step that uses up "Death". The dump
  // lists it first although it was set last.
  animator_->SetTrigger("Attack");
  EXPECT_EQ(DescribeComponentState(*animator_),
            "state=Bow time=0.48 bools=IsBowEquiped:true floats=Speed:0.5 integers=Combo:2 "
            "triggers=Attack:true,Death:true");
  engine_.Step(kFrame);
  EXPECT_EQ(DescribeComponentState(*animator_),
            "state=Death time=0.00 bools=IsBowEquiped:true floats=Speed:0.5 integers=Combo:2 "
            "triggers=Attack:true,Death:false")
      << "the trigger its transition used reads false";
}

TEST_F(AnimatorTest, StartsInItsFirstState) {
  EXPECT_EQ(animator_->currentState(), "Idle");
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Idle") << "no condition holds yet";
}

TEST_F(AnimatorTest, BooleanMovesBothWays) {
  animator_->SetBool("IsBowEquiped", true);
  EXPECT_TRUE(animator_->GetBool("IsBowEquiped"));
  EXPECT_EQ(animator_->currentState(), "Idle") << "moves when the animator next runs";
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Bow");
  // A second step with the boolean still true: the row out of Bow wants false, so the state holds.
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Bow");
  animator_->SetBool("IsBowEquiped", false);
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedUpByItsTransition) {
  animator_->SetTrigger("Death");
  EXPECT_TRUE(animator_->IsTriggerSet("Death"));
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Death");
  EXPECT_FALSE(animator_->IsTriggerSet("Death"));
  // No row leads out of Death, so Play is the way back. Were the trigger still set, the next step
  // would return to Death.
  animator_->Play("Idle");
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Idle") << "a used trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerWaitsWhileTheAnimatorIsOffAndCanBeTakenBack) {
  animator_->SetEnabled(false);
  animator_->SetTrigger("Death");
  // An animator that is off uses up no trigger; this one is kept and fires on the first step after
  // switching on.
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Idle");
  animator_->SetEnabled(true);
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Death");

  animator_->Play("Idle");
  animator_->SetTrigger("Death");
  // Set and taken back between two steps, so no step ever sees the trigger.
  animator_->ResetTrigger("Death");
  engine_.Step(kFrame);
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(AnimatorTest, PlayOnlyEntersKnownStatesAndRestartsTheClock) {
  // Speed scales the state clock: 30 frames of 1/60 s at speed 2 make 1.0.
  animator_->speed = 2;
  RunFrames(30);
  EXPECT_NEAR(animator_->stateTime(), 1.0f, 1e-4);
  animator_->Play("Idle");
  EXPECT_EQ(animator_->stateTime(), 0);
  // "Dance" is not among the states, so the call leaves the current one alone.
  animator_->Play("Dance");
  EXPECT_EQ(animator_->currentState(), "Idle");
}

TEST_F(AnimatorTest, HistoryRecordsWhatWasAskedInOrder) {
  animator_->Play("Bow");
  animator_->SetBool("IsBowEquiped", true);
  animator_->SetTrigger("Death");
  animator_->ResetTrigger("Death");
  animator_->SetFloat("Speed", 0.5f);
  animator_->SetInteger("Weapon", 3);
  // No frame has run, so the calls themselves write the log, one line each, even for a trigger
  // that was taken back.
  EXPECT_THAT(animator_->history(), ElementsAre("Play Bow", "SetBool IsBowEquiped true", "SetTrigger Death",
                                                "ResetTrigger Death", "SetFloat Speed 0.5", "SetInteger Weapon 3"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0.5f);
  EXPECT_EQ(animator_->GetInteger("Weapon"), 3);
  // A parameter that was never set reads as 0 instead of failing.
  EXPECT_EQ(animator_->GetInteger("Unset"), 0);
}

TEST(AnimatorWithoutStates, PlaysAnyStateAndTakesCallsByName) {
  Engine engine;
  auto* animator = GameObject::Create("HealthKitButton")->AddComponent<Animator>();
  EXPECT_EQ(animator->currentState(), "");
  // With no states listed there is nothing to check the name against, so "Start" is taken, where
  // the fixture's animator ignores "Dance".
  ASSERT_TRUE(Registry::Call(*animator, "Play", std::string("Start")));
  EXPECT_EQ(animator->currentState(), "Start");
  ASSERT_TRUE(Registry::Call(*animator, "SetTrigger", std::string("Pulse")));
  EXPECT_TRUE(animator->IsTriggerSet("Pulse"));
}

}  // namespace
}  // namespace torvu
