/*
 * Checks which target LockOn picks and when it lets go. The fixture writes each gain and loss to
 * one list, so the tests can compare their order as well as their number. A lock is taken at once
 * by TryLockOn() or by a frame of automatic targeting, while death, distance and destruction are
 * noticed only when later frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

class LockOnTargets : public CharacterWorld, public ::testing::Test {
 protected:
  void SetUp() override {
    player = MakePlayer();
    player.lockOn->onTargetGained.Add([this](GameObject* t) { said.push_back("gained " + t->name); });
    player.lockOn->onTargetLost.Add([this] { said.push_back("lost"); });
  }
  // The vector is destroyed before the engine in the base class, so a loss told while the world
  // comes down would write to a dead list.
  void TearDown() override {
    player.lockOn->onTargetGained.RemoveAll();
    player.lockOn->onTargetLost.RemoveAll();
  }
  testing::Player player;
  std::vector<std::string> said;
};

// Near is about 5.4 m away and Far about 9.1. Behind and Friend are closer at 2 m, but one is out
// of view and the other lacks the Enemy tag; Beyond is out of range at 30 m.
TEST_F(LockOnTargets, TakesTheNearestEnemyInViewOnly) {
  Target("Behind", {0, 0, -2});
  Target("Far", {1, 0, 9});
  Target("Near", {-2, 0, 5});
  Target("Friend", {0, 0, 2}, "Untagged");
  Target("Beyond", {0, 0, 30});
  player.lockOn->SetEnabled(false);
  Frames(1);
  player.lockOn->SetEnabled(true);
  EXPECT_TRUE(player.lockOn->TryLockOn());
  EXPECT_EQ(said, std::vector<std::string>{"gained Near"});
}

TEST_F(LockOnTargets, DropsATargetThatGoesOutOfRangeOrDies) {
  CharacterHealth* enemy = Target("Enemy", {0, 0, 5});
  player.lockOn->TryLockOn();
  // Target() puts the object's origin 0.9 m above the feet, so this height keeps it standing on
  // the floor.
  enemy->transform().SetPosition({0, 0.9f, 40});
  Frames(1);
  EXPECT_EQ(player.lockOn->target(), nullptr);
  enemy->transform().SetPosition({0, 0.9f, 5});
  player.lockOn->TryLockOn();
  enemy->SetHealth(0);
  Frames(1);
  EXPECT_EQ(said, (std::vector<std::string>{"gained Enemy", "lost", "gained Enemy", "lost"}));
}

TEST_F(LockOnTargets, AutomaticTargetingTakesTargetsUntilSwitchedOff) {
  Frames(1);
  player.lockOn->AutoTargetingOn();
  Frames(1);
  EXPECT_TRUE(said.empty()) << "no one around";
  CharacterHealth* enemy = Target("Enemy", {0, 0, 5});
  Frames(1);
  EXPECT_EQ(player.lockOn->target(), enemy->gameObject());
  Frames(30);
  EXPECT_NEAR(player.object->transform().forward().z, 1, 1e-3f) << "faces it";
  player.lockOn->AutoTargetingOff();
  Frames(1);
  EXPECT_EQ(said, (std::vector<std::string>{"gained Enemy", "lost"}));
}

TEST_F(LockOnTargets, ATargetDestroyedOutrightIsLost) {
  CharacterHealth* enemy = Target("Enemy", {0, 0, 5});
  player.lockOn->TryLockOn();
  // No health reaches zero here, so the loss has to come from the object itself being gone.
  Destroy(enemy->gameObject());
  Frames(2);
  EXPECT_EQ(said, (std::vector<std::string>{"gained Enemy", "lost"}));
}

}  // namespace
}  // namespace torvu
