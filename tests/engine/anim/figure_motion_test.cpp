/*
 * Checks the procedural motion of human and horse figures, from signals to bone places. Each Step
 * takes the time passed and a FigureSignals, picks a body state, fades it in over the previous one
 * and advances an arm action such as a strike or a bow draw. Evaluate then gives a Pose, which
 * PlaceBones turns into positions and rotations for a rig. Most tests drive FigureMotion directly;
 * the FigureTest fixture instead moves an object through the engine and lets a Figure derive the
 * signals from its pace and its Animator. The last test checks that body parts refer only to bones
 * of their rig.
 */
#include "engine/anim/figure_motion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/figure.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

constexpr float kFrame = 1.0f / 60;

void Play(FigureMotion& motion, const FigureSignals& s, float seconds) {
  // The slack of 1e-4 keeps rounding in the summed t from adding a frame: 0.5 s is 30 steps, even
  // if the sum stops just short of 0.5. Asking for kFrame gives exactly one step.
  for (float t = 0; t < seconds - 1e-4f; t += kFrame) motion.Step(kFrame, s);
}

std::array<BonePlace, kMaxBones> Places(const FigureMotion& motion) {
  std::array<BonePlace, kMaxBones> places;
  PlaceBones(motion.rig(), motion.Evaluate(), places);
  return places;
}

float Gap(Quaternion a, Quaternion b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. Equal turns
  // give 0 and turns half a circle apart give 1; for 60 degrees the dot is cos 30 = 0.866 and the
  // gap 0.134. The cap at 1 stops rounding from making the gap negative.
  const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 1 - std::min(dot, 1.0f);
}

FigureSignals Moving(float speed) {
  FigureSignals s;
  s.speed = speed;
  return s;
}

struct ChoiceCase {
  const char* what;
  FigureSignals signals;
  BodyState expected;
};

// Takes the signals by value and returns the changed copy, so a case can be written in one
// expression; the member pointer says which flag to set.
FigureSignals With(FigureSignals s, bool FigureSignals::*flag) {
  s.*flag = true;
  return s;
}

TEST(FigureMotion, ChoosesTheBodyStateFromWhatTheCharacterDoes) {
  // A flag outranks the speed: 5 alone gives Run, but 5 with the dead flag gives Death. Crouching
  // still looks at it, giving Crouch at 0 and CrouchWalk at 1.2.
  const ChoiceCase cases[] = {
      {"standing", Moving(0), BodyState::Idle},
      {"walking", Moving(1.6f), BodyState::Walk},
      {"running", Moving(5), BodyState::Run},
      {"crouched", With(Moving(0), &FigureSignals::crouching), BodyState::Crouch},
      {"creeping", With(Moving(1.2f), &FigureSignals::crouching), BodyState::CrouchWalk},
      {"on a ladder", With(Moving(1), &FigureSignals::climbing), BodyState::Climb},
      {"in deep water", With(Moving(1), &FigureSignals::swimming), BodyState::Swim},
      {"in the saddle", With(Moving(8), &FigureSignals::riding), BodyState::Ride},
      {"dead while running", With(Moving(5), &FigureSignals::dead), BodyState::Death},
  };
  for (const ChoiceCase& c : cases) {
    // A new motion for each case, first standing still for half a second, so every choice is a
    // change from a settled start and owes nothing to the case before.
    FigureMotion motion;
    Play(motion, Moving(0), 0.5f);
    Play(motion, c.signals, 0.5f);
    // Names are compared instead of enum values so that a failure prints words; the std::string
    // makes it a comparison of text.
    EXPECT_EQ(BodyStateName(motion.state()), std::string(BodyStateName(c.expected))) << c.what;
  }
}

TEST(FigureMotion, AShortDropIsNotAJumpButTimeInTheAirIs) {
  FigureMotion motion;
  FigureSignals air = Moving(2);
  air.grounded = false;
  Play(motion, Moving(2), 0.3f);
  // Three frames off the ground still count as walking. Twelve more bring the time in the air to
  // 0.25 s, which is a jump, so the limit lies between 0.05 and 0.25 s.
  Play(motion, air, 0.05f);
  EXPECT_EQ(motion.state(), BodyState::Walk);
  Play(motion, air, 0.2f);
  EXPECT_EQ(motion.state(), BodyState::Jump);
  // One frame on the ground is enough to end the jump.
  Play(motion, Moving(2), kFrame);
  EXPECT_EQ(motion.state(), BodyState::Walk);
}

// A change of state fades in: the first pose after it is still nearly the old one.
TEST(FigureMotion, StateChangesBlendOverAFifthOfASecond) {
  FigureMotion motion;
  Play(motion, Moving(0), 0.5f);
  const auto before = Places(motion);
  // A single step is taken so that the fade has only begun: the new state is already reported
  // while its weight is still small.
  motion.Step(kFrame, Moving(5));
  EXPECT_EQ(motion.state(), BodyState::Run);
  EXPECT_EQ(motion.previousState(), BodyState::Idle);
  EXPECT_LT(motion.stateWeight(), 0.2f);
  const auto just = Places(motion);
  for (int bone = 0; bone < kHumanBoneCount; ++bone)
    EXPECT_LT(Vector3::Distance(before[bone].position, just[bone].position), 0.08f) << "bone " << bone;
  // Half a fade more puts the weight somewhere in the middle; the wide bounds leave the shape of
  // the curve free.
  Play(motion, Moving(5), FigureMotion::kFadeSeconds / 2);
  EXPECT_GT(motion.stateWeight(), 0.3f);
  EXPECT_LT(motion.stateWeight(), 0.9f);
  // Another full fade takes the total past the end, where the weight must stop at 1 and not run
  // on.
  Play(motion, Moving(5), FigureMotion::kFadeSeconds);
  EXPECT_FLOAT_EQ(motion.stateWeight(), 1);
}

TEST(FigureMotion, StridesFollowTheGroundCovered) {
  // Both walk for the same time, so only the distance differs: 0.6 against 1.2.
  FigureMotion slow, fast;
  Play(slow, Moving(1), 0.6f);
  Play(fast, Moving(2), 0.6f);
  // Twice the speed, the legs are somewhere else in their cycle.
  const auto a = Places(slow), b = Places(fast);
  EXPECT_GT(Gap(a[kThighL].rotation, b[kThighL].rotation), 1e-3f);
}

TEST(FigureMotion, AStrikeMovesTheArmsAndLeavesTheLegsWalking) {
  FigureMotion walking, striking;
  // Both figures share the same past and later the same signals, grip included, so the strike is
  // the only thing that can set their poses apart.
  for (FigureMotion* m : {&walking, &striking}) Play(*m, Moving(1.5f), 0.6f);
  FigureSignals armed = Moving(1.5f);
  armed.grip = Grip::Sword;
  striking.Strike(false, 0.6f);
  EXPECT_EQ(striking.action(), FigureAction::Strike);
  // The action is set by the call itself, but its weight only grows in the steps that follow.
  EXPECT_FLOAT_EQ(striking.actionWeight(), 0);
  for (FigureMotion* m : {&walking, &striking}) Play(*m, armed, 0.2f);
  EXPECT_FLOAT_EQ(striking.actionWeight(), 1);
  const Pose walk = walking.Evaluate(), strike = striking.Evaluate();
  EXPECT_GT(Gap(walk.turn[kUpperArmR], strike.turn[kUpperArmR]), 0.05f);
  // The action reaches the upper body alone, so the leg bones must match almost exactly while the
  // right arm differs.
  for (int leg : {kThighL, kShinL, kThighR, kShinR}) EXPECT_LT(Gap(walk.turn[leg], strike.turn[leg]), 1e-6f);
  // 0.2 s and 0.45 s together pass the strike's 0.6 s, so it has ended by itself and given the
  // arms back.
  Play(striking, armed, 0.45f);
  EXPECT_EQ(striking.action(), FigureAction::None);
  EXPECT_FLOAT_EQ(striking.actionWeight(), 0);
}

// Each weapon swings its own way, and the heavy strike differs from all of them.
TEST(FigureMotion, EachWeaponHasItsOwnStrike) {
  const Grip grips[] = {Grip::None, Grip::Axe, Grip::Club, Grip::Mace, Grip::Sword, Grip::Hammer, Grip::Spear};
  std::vector<Pose> windups;
  // Poses 0 to 6 follow the order of the grips and number 7 is the heavy strike, which is how to
  // read the numbers in a failure message.
  for (Grip grip : grips) windups.push_back(ActionPose(FigureAction::Strike, grip, 0.35f));
  windups.push_back(ActionPose(FigureAction::HeavyStrike, Grip::Sword, 0.5f));
  // The inner loop starts after i, so each pair is compared once: 8 poses make 28 pairs.
  for (std::size_t i = 0; i < windups.size(); ++i)
    for (std::size_t j = i + 1; j < windups.size(); ++j) {
      // The gaps of four bones are added up, so two strikes may share some of them as long as
      // another differs enough.
      float gap = 0;
      for (int bone : {kChest, kUpperArmL, kUpperArmR, kLowerArmR})
        gap += Gap(windups[i].turn[bone], windups[j].turn[bone]);
      EXPECT_GT(gap, 1e-3f) << "strikes " << i << " and " << j;
    }
}

TEST(FigureMotion, DeathFellsTheFigureAndStopsEveryAction) {
  FigureMotion motion;
  Play(motion, Moving(3), 0.5f);
  motion.Strike(false, 0.6f);
  Play(motion, Moving(3), 0.1f);
  // The head's height before death shows that the later bound of 0.5 is reached by falling.
  const float standingHead = Places(motion)[kHead].position.y;
  EXPECT_GT(standingHead, 1.5f);
  FigureSignals dead = Moving(3);
  dead.dead = true;
  // One step with the dead flag both enters Death and drops the strike that was under way.
  motion.Step(kFrame, dead);
  EXPECT_EQ(motion.state(), BodyState::Death);
  EXPECT_EQ(motion.action(), FigureAction::None);
  // Neither call may start an action on a dead figure.
  motion.Strike(true, 0.6f);
  motion.Hit();
  EXPECT_EQ(motion.action(), FigureAction::None);
  Play(motion, dead, 1.5f);
  EXPECT_EQ(motion.state(), BodyState::Death);
  EXPECT_LT(Places(motion)[kHead].position.y, 0.5f);
  // Speed no longer matters to the dead.
  Play(motion, With(Moving(0), &FigureSignals::dead), 0.5f);
  EXPECT_EQ(motion.state(), BodyState::Death);
}

TEST(FigureMotion, AFlinchDoesNotCutAStrikeShort) {
  FigureMotion motion;
  motion.Step(kFrame, Moving(0));
  motion.Strike(false, 0.5f);
  // The flinch is dropped, not queued: the strike goes on, and a later Hit is needed to see one.
  motion.Hit();
  EXPECT_EQ(motion.action(), FigureAction::Strike);
  // 0.6 s outlasts the strike's 0.5 s, so the next Hit finds no strike to give way to.
  Play(motion, Moving(0), 0.6f);
  motion.Hit();
  EXPECT_EQ(motion.action(), FigureAction::Hit);
}

TEST(FigureMotion, TheBowIsDrawnHeldAndLoosed) {
  FigureMotion motion;
  FigureSignals aim;
  aim.grip = Grip::Bow;
  aim.aiming = true;
  // Aiming with a bow in the grip starts the draw by itself; only loosing needs a call.
  motion.Step(kFrame, aim);
  EXPECT_EQ(motion.action(), FigureAction::BowDraw);
  // The extra 0.05 s, three frames, carries the motion safely past the end of the draw.
  Play(motion, aim, FigureMotion::kBowDrawSeconds + 0.05f);
  EXPECT_EQ(motion.action(), FigureAction::BowAim);
  motion.Loose();
  EXPECT_EQ(motion.action(), FigureAction::BowLoose);
  Play(motion, aim, FigureMotion::kLooseSeconds + 0.05f);
  // The signals still say aiming, so once the arrow is loosed the draw begins again.
  EXPECT_EQ(motion.action(), FigureAction::BowDraw);
  FigureSignals lowered = aim;
  lowered.aiming = false;
  // Lowering the bow ends the action in one frame, even in the middle of a draw.
  motion.Step(kFrame, lowered);
  EXPECT_EQ(motion.action(), FigureAction::None);
}

TEST(FigureMotion, AHorseWalksTrotsAndGallops) {
  // The rig decides what a speed means: 0 is Stand for a horse and Idle for a human, 5 is Trot for
  // one and Run for the other.
  struct Case {
    float speed;
    BodyState gait;
  } cases[] = {{0, BodyState::Stand}, {2, BodyState::Walk}, {5, BodyState::Trot}, {9, BodyState::Gallop}};
  for (const Case& c : cases) {
    FigureMotion horse(FigureRig::Horse);
    Play(horse, Moving(c.speed), 0.5f);
    EXPECT_EQ(horse.state(), c.gait) << c.speed;
    // Strikes are for the human rig; on a horse the call changes nothing.
    horse.Strike(false, 0.5f);
    EXPECT_EQ(horse.action(), FigureAction::None);
  }
}

TEST(FigurePose, TheRestSkeletonStandsOnItsFeet) {
  for (FigureRig rig : {FigureRig::Human, FigureRig::Horse}) {
    std::array<BonePlace, kMaxBones> places;
    PlaceBones(rig, Pose{}, places);
    // The rigs have bones of their own, so the human is measured at the foot and the horse at the
    // fore shin; the casts bring both names to one index type.
    const int foot = rig == FigureRig::Human ? static_cast<int>(kFootL) : static_cast<int>(kForeShinL);
    EXPECT_LT(places[foot].position.y, 0.6f);
    EXPECT_GE(places[foot].position.y, 0.0f);
  }
  std::array<BonePlace, kMaxBones> places;
  PlaceBones(FigureRig::Human, Pose{}, places);
  EXPECT_NEAR(places[kHead].position.y, 1.57f, 0.05f);
  EXPECT_LT(places[kHandL].position.x, 0);  // the left is the figure's own left
}

TEST(FigurePose, BlendingHalfWayTurnsHalfWay) {
  Pose a, b;
  b.turn[kSpine] = Quaternion::AngleAxis(60, Vector3::right());
  b.rootShift = {0, -1, 0};
  const Pose half = BlendPoses(a, b, 0.5f);
  EXPECT_LT(Gap(half.turn[kSpine], Quaternion::AngleAxis(30, Vector3::right())), 1e-5f);
  EXPECT_FLOAT_EQ(half.rootShift.y, -0.5f);
  // Full weight under a mask: the spine is in the upper body and takes b's turn entirely.
  const Pose masked = BlendPoses(a, b, 1, IsUpperBody);
  EXPECT_LT(Gap(masked.turn[kSpine], b.turn[kSpine]), 1e-6f);
  EXPECT_FLOAT_EQ(masked.rootShift.y, 0);  // a mask leaves the root where it is
}

// The figure on an object: it measures its pace and reads the animator beside it.
class FigureTest : public ::testing::Test {
 protected:
  FigureTest() {
    object_ = GameObject::Create("Walker");
    animator_ = object_->AddComponent<Animator>();
    figure_ = object_->AddComponent<Figure>();
  }
  void Walk(float metresPerSecond, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      // Moved before the step, so the figure finds the new place when it runs. It is never told a
      // speed: at 2 metres per second it sees 0.033 m a frame and must work out the pace.
      object_->transform().SetPosition(object_->transform().position() + Vector3{0, 0, metresPerSecond * kFrame});
      engine_.Step(kFrame);
    }
  }
  Engine engine_;
  GameObject* object_;
  Animator* animator_;
  Figure* figure_;
};

TEST_F(FigureTest, WalksAtTheSpeedItIsCarriedAtAndFallsWithItsAnimatorsDeath) {
  Walk(0, 0.3f);
  EXPECT_EQ(figure_->motion().state(), BodyState::Idle);
  Walk(2, 0.8f);
  EXPECT_EQ(figure_->motion().state(), BodyState::Walk);
  Walk(6, 0.8f);
  EXPECT_EQ(figure_->motion().state(), BodyState::Run);
  // This animator lists no states, so it accepts the name, and the figure goes by the animator's
  // current state to fall.
  animator_->Play("Death");
  Walk(0, 0.1f);
  EXPECT_EQ(figure_->motion().state(), BodyState::Death);
}

TEST_F(FigureTest, TheGearScreensBowPoseComesFromTheAnimator) {
  // This one boolean gives the figure both the bow grip and the aim; 0.6 s of standing is then
  // enough to finish the draw.
  animator_->SetBool("IsBowEquiped", true);
  Walk(0, 0.6f);
  EXPECT_EQ(figure_->motion().grip(), Grip::Bow);
  EXPECT_EQ(figure_->motion().action(), FigureAction::BowAim);
  animator_->SetBool("IsBowEquiped", false);
  Walk(0, 0.1f);
  EXPECT_EQ(figure_->motion().action(), FigureAction::None);
}

TEST(FigureBody, EveryPartHangsOnABoneOfItsRig) {
  for (FigureRig rig : {FigureRig::Human, FigureRig::Horse})
    for (Headgear gear : {Headgear::None, Headgear::Hood, Headgear::Helmet, Headgear::Horned, Headgear::Crown,
                          Headgear::Cap, Headgear::Hat, Headgear::Bandana}) {
      FigureLook look;
      look.headgear = gear;
      // Cape and beard are switched on for every headgear and both rigs, the horse included, so
      // that optional parts are checked too.
      look.cape = look.beard = true;
      const auto parts = BuildFigureBody(rig, look);
      ASSERT_FALSE(parts.empty());
      for (const FigurePart& part : parts) {
        EXPECT_GE(part.bone, 0);
        // The bound is the count of the part's own rig, because an index valid in one rig may lie
        // outside the other.
        EXPECT_LT(part.bone, BoneCount(rig));
      }
    }
}

}  // namespace
}  // namespace torvu
