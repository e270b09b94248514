/*
 * Walks, jumps, climbs, swims and drops a player in a small world and checks where its feet end
 * up, which events are told and what stamina is left. Most tests build the player without input
 * and give the motor its orders directly, while the two input tests press keys to see when the
 * input component passes them on. An order stays in force while the world steps, so each test sets
 * it once and then lets frames run. Expected positions follow from the boxes' centres and sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "packages/character/ladder.h"
#include "packages/character/water_zone.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;
using testing::Player;

// One speed and wall to try. At 600 metres a second a frame of 1/60 second covers 10 metres,
// against a wall 0.05 thick, so a motor that only looked at where it lands would pass straight
// through.
struct WallCase {
  float speed;      // metres a second
  float thickness;  // of the wall
};

class WalkingIntoAWall : public CharacterWorld, public ::testing::TestWithParam<WallCase> {};

TEST_P(WalkingIntoAWall, StopsAtItsFaceAtAnySpeed) {
  // The wall is centred on z = 3, so its near face lies half a thickness closer: 2.9 for a wall of
  // 0.2. The capsule's radius of 0.35 then stops the player's centre at about 2.55.
  const float face = 3 - GetParam().thickness / 2;
  Box("Wall", {0, 1.5f, 3}, {10, 3, GetParam().thickness});
  auto player = MakePlayer({0, 0, 0}, false);
  player.motor->walkSpeed = GetParam().speed;
  player.motor->SetMoveInput({0, 0, 1}, false);
  // The furthest point of the whole walk is kept, since a player that went through and was pushed
  // back would look right at the end.
  float furthest = -1e9f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    furthest = std::max(furthest, player.position().z);
  }
  EXPECT_LE(furthest + 0.35f, face + 1e-3f);
  EXPECT_GE(player.position().z + 0.35f, face - 0.1f) << "it stopped short of the wall";
  EXPECT_NEAR(player.position().y, 0, 0.05f) << "it stays on the floor";
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkingIntoAWall,
                         ::testing::Values(WallCase{2, 0.2f}, WallCase{6, 0.2f}, WallCase{60, 0.1f},
                                           WallCase{600, 0.05f}, WallCase{60000, 0.5f}));

TEST(CharacterMotorWalls, SlidesAlongAWallWalkedIntoAtAnAngle) {
  CharacterWorld world;
  world.Box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
  auto player = world.MakePlayer({0, 0, 0}, false);
  player.motor->SetMoveInput(Vector3{1, 0, 1}.normalized(), false);
  world.Seconds(3);
  // The wall's centre less half its thickness and the capsule's radius: 2 - 0.1 - 0.35 = 1.55.
  EXPECT_LE(player.position().z, 2 - 0.1f - 0.35f + 1e-3f);
  EXPECT_GT(player.position().x, 3) << "it slid along the wall";
}

TEST(CharacterMotorSteps, WalksUpAStepAndFallsOffALedge) {
  CharacterWorld world;
  // The step covers z = 2 to 6 with its top at 0.3, so the player must be between those edges
  // after 1.5 seconds and past the far one two seconds later.
  world.Box("Step", {0, 0.15f, 4}, {4, 0.3f, 4});
  auto player = world.MakePlayer({0, 0, 0}, false);
  player.motor->SetMoveInput({0, 0, 1}, false);
  world.Seconds(1.5);
  EXPECT_NEAR(player.position().y, 0.3f, 0.05f) << "on the step";
  world.Seconds(2);
  EXPECT_NEAR(player.position().y, 0, 0.05f) << "down again past its far edge";
  EXPECT_TRUE(player.motor->isGrounded());
}

// The stamina before the jump, which of the two jumps is made, whether the feet leave the floor,
// and the stamina expected afterwards.
struct JumpCase {
  const char* name;
  float stamina;
  bool free;
  bool rises;
  float staminaAfter;
};

class Jumping : public CharacterWorld, public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jumping, CostsStaminaUnlessFree) {
  auto player = MakePlayer({0, 0, 0}, false);
  // With no regeneration, whatever stamina is missing at the end is the price of the jump alone.
  player.motor->staminaRegen = 0;
  // A few frames put the player on the floor before it is asked to jump.
  Frames(3);
  player.motor->stamina = GetParam().stamina;
  if (GetParam().free) player.motor->JumpWithoutStamina();
  else player.motor->Jump();
  // The peak is taken over half a second, as the player may already be coming down when the loop
  // ends.
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, player.position().y);
  }
  EXPECT_EQ(highest > 0.3f, GetParam().rises) << "highest " << highest;
  EXPECT_FLOAT_EQ(player.motor->stamina, GetParam().staminaAfter);
  Frames(60);
  EXPECT_NEAR(player.position().y, 0, 0.05f) << "landed again";
}

// A paid jump costs 25, taking 100 to 75. With 10 the player can't pay, so it neither rises nor
// loses any, while the free jump works even at 0.
INSTANTIATE_TEST_SUITE_P(Stamina, Jumping,
                         ::testing::Values(JumpCase{"paid", 100, false, true, 75},
                                           JumpCase{"too_tired", 10, false, false, 10},
                                           JumpCase{"free_when_tired", 0, true, true, 0},
                                           JumpCase{"free_costs_nothing", 100, true, true, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterMotorLadder, ClimbsToTheTopAndStepsOffOntoTheLedge) {
  CharacterWorld world;
  world.Box("Ledge", {0, 1.5f, 5}, {6, 3, 4});  // its near face at z = 3, its top at 3 m
  // The trigger reaches from z = 2.2 to the ledge's face at 3, so the player starting at z = 1.5
  // has to walk into it before the action is told.
  BoxCollider* zone = world.Box("LadderZone", {0, 1.5f, 2.6f}, {1, 3, 0.8f}, true);
  auto* ladder = zone->gameObject()->AddComponent<Ladder>();
  zone->transform().localRotation = Quaternion::Euler({0, 180, 0});  // out of the wall, towards -z
  ladder->height = 1.5f;  // above the zone's middle: the ledge's top
  auto player = world.MakePlayer({0, 0, 1.5f}, false);
  std::vector<std::string> said;
  player.motor->onActionAvailable.Add([&](ActionKind) { said.push_back("available"); });
  player.motor->onClimbStart.Add([&] { said.push_back("climb"); });
  player.motor->onClimbEnd.Add([&] {
    said.push_back("climbed");
    // The forward order would still hold on top of the ledge; clearing it as the climb ends keeps
    // the player from walking on to the far edge at z = 7.
    player.motor->SetMoveInput({}, false);
  });
  player.motor->SetMoveInput({0, 0, 1}, false);
  world.Seconds(1);
  player.motor->UseAction();
  ASSERT_TRUE(player.motor->isClimbing());
  world.Seconds(3);
  EXPECT_FALSE(player.motor->isClimbing());
  EXPECT_NEAR(player.position().y, 3, 0.05f) << "on the ledge";
  EXPECT_GT(player.position().z, 3.2f);
  EXPECT_EQ(said, (std::vector<std::string>{"available", "climb", "climbed"}));
}

TEST(CharacterMotorWater, SwimsInDeepWaterAndWadesOutOntoTheShallows) {
  CharacterWorld world;
  world.Box("Bank", {0, 1, 0}, {10, 2, 8});           // its top at 2 m, up to z = 4
  BoxCollider* water = world.Box("Water", {0, 0.95f, 8}, {10, 1.9f, 8}, true);
  water->gameObject()->AddComponent<WaterZone>();      // 1.9 m deep, z = 4 to 12
  world.Box("Shallows", {0, 0.45f, 16}, {10, 0.9f, 8});  // 1 m under the surface from z = 12
  auto player = world.MakePlayer({0, 2, 0}, false);
  int starts = 0, ends = 0;
  player.motor->onSwimStart.Add([&] { ++starts; });
  player.motor->onSwimEnd.Add([&] { ++ends; });
  player.motor->SetMoveInput({0, 0, 1}, false);
  world.Seconds(3);
  ASSERT_TRUE(player.motor->isSwimming());
  // The water's surface is at 0.95 + 0.95 = 1.9, and a swimmer's feet hang swimDepth below it.
  EXPECT_NEAR(player.position().y, 1.9f - player.motor->swimDepth, 0.1f) << "afloat";
  world.Seconds(4);
  EXPECT_FALSE(player.motor->isSwimming());
  EXPECT_GT(player.position().z, 12.5f);
  EXPECT_NEAR(player.position().y, 0.9f, 0.05f);
  // One start and one end show that the swim does not flicker on and off at the bank or at the
  // shallows.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
}

TEST(CharacterMotorKillHeight, AFallOutOfTheWorldIsReportedAndRespawnsAtTheStart) {
  CharacterWorld world;
  std::vector<std::string> errors;
  Log::SetSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto player = world.MakePlayer({1, 0, 2}, false);
  world.Frames(2);
  // The floor is 400 wide and ends at x = 200, so there is nothing beneath x = 500.
  player.object->transform().SetPosition({500, 0, 0});  // off the floor
  world.Seconds(3);
  // The sink writes to a local list, so it is taken off before the test returns.
  Log::SetSink({});
  // Exactly one error for the whole fall, not one for each frame spent below the limit.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Player' fell out of the world"), std::string::npos) << errors[0];
  EXPECT_NEAR(Vector3::Distance(player.position(), {1, 0, 2}), 0, 0.05f);
}

TEST(CharacterInputLock, StopsMovementAndActionsUntilUnlocked) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  // The box is 0.6 deep, so its near face is at z = 0.9, close enough to be struck from the start.
  // It also blocks the way forward, which is why the last check walks backwards.
  auto* enemy = world.Target("Enemy", {0, 0, 1.2f});
  player.input->LockInput();
  Input::SetAxis("Vertical", 1);
  Input::SetKey(KeyCode::Space, true);
  Input::SetMouseButton(0, true);
  Input::TapKey(KeyCode::Alpha4);
  world.Seconds(1);
  EXPECT_NEAR(player.position().z, 0, 1e-3f);
  EXPECT_NEAR(player.position().y, 0, 0.05f) << "no jump";
  EXPECT_FLOAT_EQ(enemy->currentHealth, 100) << "no strike";
  EXPECT_EQ(player.items->entryInHand(), -1) << "no weapon taken";
  Input::SetKey(KeyCode::Space, false);
  Input::SetMouseButton(0, false);
  // The keys are let go and two frames pass while the lock still holds, so the press after
  // unlocking is a new one.
  world.Frames(2);
  player.input->UnlockInput();
  Input::SetMouseButton(0, true);
  world.Frames(2);
  EXPECT_LT(enemy->currentHealth, 100) << "strikes again";
  Input::SetAxis("Vertical", -1);
  world.Seconds(1);
  EXPECT_LT(player.position().z, -0.5f) << "moves again";
}

// A frozen game (the pause menu, a store) takes no orders: the gamepad's A
// that presses the menu's resume button must not jump once play goes on.
TEST(CharacterInputFrozen, APressWhileTheGameIsFrozenIsNotKeptForLater) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  auto* enemy = world.Target("Enemy", {0, 0, 1.2f});
  world.Frames(2);
  Time::SetTimeScale(0);
  Input::TapKey(KeyCode::PadA);
  Input::TapKey(KeyCode::Mouse0);
  Input::TapKey(KeyCode::Alpha4);
  // Frames go by with the time scale at zero, giving the taps every chance to be read late once
  // play goes on.
  world.Frames(3);
  // The press that resumes the game thaws it in its own frame, before the player reads it.
  Input::TapKey(KeyCode::PadB);
  Time::SetTimeScale(1);
  world.Seconds(1);
  EXPECT_FALSE(player.motor->isCrouching()) << "B resumed, it did not crouch";
  EXPECT_NEAR(player.position().y, 0, 0.05f) << "no jump";
  EXPECT_FLOAT_EQ(enemy->currentHealth, 100) << "no strike";
  EXPECT_EQ(player.items->entryInHand(), -1) << "no weapon taken";
  Input::TapKey(KeyCode::PadA);
  world.Seconds(0.2f);
  EXPECT_GT(player.position().y, 0.1f) << "the same press jumps in play";
}

// A player left standing still stops sweeping its capsule; whatever changes
// under it or about it must still move it as it would have.
struct ChangeAtRest {
  // A change made to a player at rest, and the height at which it must settle. The floor handed
  // over is the step under the player, not the level's wide floor.
  const char* name;
  void (*change)(CharacterWorld& world, BoxCollider& floor, Player& player);
  float feetAfterwards;  // where its feet end up, a second later
};

class StandingStill : public CharacterWorld, public ::testing::TestWithParam<ChangeAtRest> {};

TEST_P(StandingStill, StillAnswersToWhatChangesAroundIt) {
  // The step's top is at 0.5 and the player comes to rest 0.02 above it, at 0.52. The other
  // heights follow: 0.72 with the step raised by 0.2, and 0.02 on the level's floor once the step
  // is gone or left behind.
  BoxCollider* floor = Box("Step", {0, 0, 0}, {4, 1, 4});
  Player player = MakePlayer({0, 0.6f, 0}, /*withInput=*/false);
  Seconds(1);
  const Vector3 rested = player.position();
  ASSERT_NEAR(rested.y, 0.52f, 0.01f);
  Seconds(1);
  // The positions must be exactly equal, since even a tiny drift would mean the resting player is
  // still being moved.
  ASSERT_EQ(player.position(), rested) << "standing still, it drifts";
  GetParam().change(*this, *floor, player);
  Seconds(1);
  EXPECT_NEAR(player.position().y, GetParam().feetAfterwards, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Motor, StandingStill,
    ::testing::Values(
        ChangeAtRest{"NothingChanges", [](CharacterWorld&, BoxCollider&, Player&) {}, 0.52f},
        ChangeAtRest{"TheStepIsRaised",
                     [](CharacterWorld&, BoxCollider& floor, Player&) { floor.transform().localPosition.y = 0.2f; },
                     0.72f},
        ChangeAtRest{"TheStepIsTakenAway", [](CharacterWorld&, BoxCollider& floor, Player&) { floor.SetEnabled(false); },
                     0.02f},
        ChangeAtRest{"ItIsToldToWalkOffTheStep",
                     [](CharacterWorld&, BoxCollider&, Player& player) { player.motor->SetMoveInput({1, 0, 0}, false); },
                     0.02f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvu
