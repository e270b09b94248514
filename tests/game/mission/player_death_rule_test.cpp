// The player's death, reported by the character package, ends the mission as
// lost in every mode and opens the result screen 3 s later.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/mission/game_rules.h"
#include "game/mission/mission_ending.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using testing::MissionFixture;

CharacterHealth* MakeCharacter(const char* tag) {
  GameObject* object = GameObject::Create(tag);
  object->tag = tag;
  return object->AddComponent<CharacterHealth>();
}

class PlayerDeath : public ::testing::TestWithParam<int> {};

TEST_P(PlayerDeath, EndsTheMissionLostAsAStoryLevelAndShowsTheResultThreeSecondsLater) {
  MissionFixture mission(GetParam());
  Constants::isPlayerWin = true;
  CharacterHealth* player = MakeCharacter("Player");
  player->SetHealth(0);
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
  mission.Seconds(2.9);
  EXPECT_FALSE(mission.ResultShown());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.ResultShown());
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerDeath, ::testing::Values(1, 2, 3, 4, 5));

TEST(PlayerDeathRule, OnlyThePlayersDeathCountsAndOnlyOnce) {
  MissionFixture mission(Constants::Mode::StoryOne);
  MakeCharacter("Enemy")->SetHealth(0);
  EXPECT_FALSE(Constants::isGameOver);
  CharacterHealth* player = MakeCharacter("Player");
  player->SetHealth(0);
  mission.Seconds(3.1);
  ASSERT_TRUE(mission.ResultShown());
  // The next mission in the same run: its HUD wakes with no flags and no ending.
  mission.MakeHud();
  player->SetHealth(-5);  // already dead
  EXPECT_EQ(CharacterEvents::reported().player, 1);
  EXPECT_FALSE(Constants::isGameOver);
  player->SetHealth(50);
  player->SetHealth(0);  // brought back, then dead again
  EXPECT_EQ(CharacterEvents::reported().player, 2);
  EXPECT_TRUE(Constants::isGameOver);
  mission.Seconds(3.1);
  EXPECT_TRUE(mission.ResultShown());
}

// The rule listens in the runs it was installed in, once each however often
// it is installed.
TEST(PlayerDeathRule, ListensOnlyInTheRunsThatInstalledIt) {
  {
    MissionFixture ruled(Constants::Mode::StoryOne);
    InstallGameRules(ruled.sound.engine);
    int ended = 0;
    MissionEnd::onMissionEnded().Add([&ended](MissionEnding) { ++ended; });
    EXPECT_EQ(CharacterEvents::onPlayerDied().size(), 1u);
    MakeCharacter("Player")->SetHealth(0);
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_EQ(ended, 1);
  }
  Engine bare;  // a run the game's rules were not installed in
  EXPECT_TRUE(CharacterEvents::onPlayerDied().empty());
  MakeCharacter("Player")->SetHealth(0);
  EXPECT_FALSE(Constants::isGameOver);
}

TEST(PlayerDeathRule, WithoutAHudOnlyTheFlagsChange) {
  MissionFixture mission(Constants::Mode::ZombieRush, /*withHud=*/false);
  MakeCharacter("Player")->SetHealth(0);
  EXPECT_TRUE(Constants::isGameOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
  mission.Seconds(4);
}

}  // namespace
}  // namespace torvu
