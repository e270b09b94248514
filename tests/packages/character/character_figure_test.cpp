/*
 * Drives a player's items, melee, health, motor and shooter by code and reads the outcome from the
 * figure's motion: its grip, its action and its body state. The tests step the world between an
 * order and its check wherever the figure needs frames to follow.
 */
#include "packages/character/character_figure.h"

#include <gtest/gtest.h>

#include "engine/anim/figure.h"
#include "packages/character/damageable.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu::testing {
namespace {

// The player with a figure: what the character does shows on it.
class CharacterFigureTest : public ::testing::Test {
 protected:
  // The player takes no input, so only the test's calls move it; ten frames let it settle on the
  // floor first.
  CharacterFigureTest() : player_(world_.MakePlayer({0, 0, 0}, false)) {
    figure_ = player_.object->AddComponent<Figure>();
    player_.object->AddComponent<CharacterFigure>();
    world_.Frames(10);
  }
  const FigureMotion& motion() const { return figure_->motion(); }

  CharacterWorld world_;
  Player player_;
  Figure* figure_;
};

TEST_F(CharacterFigureTest, TheWeaponInHandAndEachStrikeReachTheFigure) {
  player_.items->EquipMace();
  world_.Frames(2);  // the figure hears of it on the next frame
  EXPECT_EQ(motion().grip(), Grip::Mace);
  ASSERT_TRUE(player_.melee->HeavyAttack());
  EXPECT_EQ(motion().action(), FigureAction::HeavyStrike);
  // The swing lasts as long as the heavy blow's recovery.
  world_.Frames(static_cast<int>(player_.items->weaponInHand()->recovery * player_.melee->heavyRecoveryFactor * 60) + 2);
  EXPECT_EQ(motion().action(), FigureAction::None);
}

TEST_F(CharacterFigureTest, ABlowTakenFlinchesAndDeathFells) {
  // Ten damage leaves the player alive and the flinch shows without a frame passing. The 500 that
  // follows is far beyond a full health of 100, and death must also clear the flinch.
  player_.health->TakeDamage({10, {}, {0, 0, 1}, nullptr});
  EXPECT_EQ(motion().action(), FigureAction::Hit);
  player_.health->TakeDamage({500, {}, {0, 0, 1}, nullptr});
  world_.Frames(2);
  EXPECT_EQ(motion().state(), BodyState::Death);
  EXPECT_EQ(motion().action(), FigureAction::None);
}

TEST_F(CharacterFigureTest, CrouchingLowersTheFigure) {
  player_.motor->Crouch();
  world_.Frames(20);
  EXPECT_EQ(motion().state(), BodyState::Crouch);
  player_.motor->StandUp();
  world_.Frames(20);
  EXPECT_EQ(motion().state(), BodyState::Idle);
}

TEST_F(CharacterFigureTest, AimingTheBowDrawsIt) {
  player_.items->EquipBow();
  player_.shooter->StartAim();
  world_.Frames(40);
  EXPECT_EQ(motion().grip(), Grip::Bow);
  EXPECT_EQ(motion().action(), FigureAction::BowAim);
}

}  // namespace
}  // namespace torvu::testing
