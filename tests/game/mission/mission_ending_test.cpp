// How a mission ends: every ending (kills, flags, zones, clock, death, waves,
// base) with the flags it leaves, when the result screen comes and which
// screen it is; and the orders of endings in which the first one must stand.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/level_tasks/dont_touch_this_object.h"
#include "game/level_tasks/level_flag.h"
#include "game/level_tasks/level_task_controller.h"
#include "game/mission/level_manager.h"
#include "game/mission/mission_ending.h"
#include "game/mission_end/game_over_menu_manager.h"
#include "game/waves/enemy_last_point.h"
#include "game/waves/enemy_manager.h"
#include "game/waves/hit_body.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"
#include "tests/game/mission_end/result_screen_fixture.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

enum class Shown { Nothing, Failed, TimeOver, StoryResult, DefendBaseResult };

std::string NameOf(Shown shown) {
  switch (shown) {
    case Shown::Nothing: return "nothing";
    case Shown::Failed: return "the failed screen";
    case Shown::TimeOver: return "the failed screen with TIME OVER !";
    case Shown::StoryResult: return "the story result";
    case Shown::DefendBaseResult: return "the defend-the-base result";
  }
  return "?";
}

// A started mission of `mode` in a level of `levelTime` seconds (timed), with
// the real result screen, an enemy list of one raider and one companion, and
// the player's character.
struct EndingFixture {
  explicit EndingFixture(int mode, float levelTime = 59) : mission(mode) {
    mission.hud->gameData = Asset<GameData>("data/GameData.json", testing::ResultTable());
    screen = testing::MakeResultScreen(mission.hud);
    mission.hud->gameOverMenu = screen->gameObject();
    GameObject* levelObject = GameObject::Create("Level");
    levelObject->SetActive(false);
    level = levelObject->AddComponent<LevelManager>();
    level->levelMode = LevelMode::Timed;
    level->time = levelTime;
    levelObject->SetActive(true);
    enemies = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    raider = GameObject::Create("Raider");
    enemies->AddEnemy(raider);
    companion = GameObject::Create("Ally");
    enemies->AddCompanion(companion);
    GameObject* playerObject = GameObject::Create("Player");
    playerObject->tag = "Player";
    player = playerObject->AddComponent<CharacterHealth>();
    playerBody = playerObject->AddComponent<BoxCollider>();
    mission.Frames(1);
    mission.hud->OnClick_StartGame();
  }

  // What the result screen shows; nothing while it is closed.
  Shown Result() const {
    if (!screen->gameObject()->activeSelf()) return Shown::Nothing;
    if (screen->failedMenu->activeSelf())
      return screen->reasonToFailText->gameObject()->activeSelf() &&
                     screen->reasonToFailText->text == "TIME OVER !"
                 ? Shown::TimeOver
                 : Shown::Failed;
    if (screen->collectRewardMenu->activeSelf()) return Shown::StoryResult;
    if (screen->resultDefendBaseMenu->activeSelf()) return Shown::DefendBaseResult;
    return Shown::Nothing;
  }

  // Runs until the result screen opens; the seconds it took, or a negative
  // number when it stayed closed for `limit` seconds.
  double SecondsUntilResult(double limit = 6) {
    for (double t = 0; t <= limit; t += testing::MissionFixture::kFrame) {
      if (screen->gameObject()->activeSelf()) return t;
      mission.Frames(1);
    }
    return -1;
  }

  // The endings, set off as the game sets them off.
  void KillTheLastEnemy() { enemies->EnemyKilled(raider); }
  void LoseTheCompanion() { CharacterEvents::ReportCompanionDied(companion); }
  void KillThePlayer() { player->SetHealth(0); }
  void ReachTheLastFlag() {
    GameObject* flag = GameObject::Create("Flag");
    flag->tag = "Flag";
    flag->AddComponent<LevelFlag>()->OnTriggerEnter(playerBody);
  }
  void CompleteTheTask() {
    auto* task = GameObject::Create("TaskZone")->AddComponent<LevelTaskController>();
    task->levelTaskComplete = true;
    task->OnTriggerEnter(playerBody);
  }
  void LeaveTheForbiddenZone() {
    GameObject::Create("DontTouch")->AddComponent<DontTouchThisObject>()->OnTriggerExit(playerBody);
  }
  void LetAnEnemyIntoTheBase() {
    EnemyLastPoint* base = GameObject::Create("Base")->AddComponent<EnemyLastPoint>();
    GameObject* zone = GameObject::Create("IntruderBody");
    zone->AddComponent<HitBody>();
    base->OnTriggerEnter(zone->AddComponent<BoxCollider>());
  }
  void PressQ() {
    GameObject::Create("Base")->AddComponent<EnemyLastPoint>();
    mission.Frames(1);
    Input::TapKey(KeyCode::Q);
    mission.Frames(1);
  }
  void RunOutTheClock() { mission.Seconds(level->time + 0.1); }

  testing::MissionFixture mission;
  GameOverMenuManager* screen = nullptr;
  LevelManager* level = nullptr;
  EnemyManager* enemies = nullptr;
  GameObject* raider = nullptr;
  GameObject* companion = nullptr;
  CharacterHealth* player = nullptr;
  BoxCollider* playerBody = nullptr;
};

struct Flags {
  bool gameOver, playerWin, levelMode, defendBase, timeOver;
};

Flags ReadFlags() {
  return {Constants::isGameOver, Constants::isPlayerWin, Constants::isLevelMode, Constants::isDefendBaseMode,
          Constants::isTimeOver};
}

struct EndingCase {
  const char* name;
  int mode;
  float levelTime;
  std::function<void(EndingFixture&)> end;
  std::optional<MissionEnding> decided;  // none: the mission goes on
  Flags flags;          // as the ending leaves them, before the screen reads them
  double resultAfter;   // seconds; negative: no result screen of its own
  Shown shown;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, LeaveTheirFlagsAndOpenTheirResultScreenAfterTheirDelay) {
  const EndingCase& c = GetParam();
  std::vector<MissionEnding> announced;
  EndingFixture f(c.mode, c.levelTime);
  MissionEnd::onMissionEnded().Add([&announced](MissionEnding ending) { announced.push_back(ending); });
  c.end(f);
  EXPECT_EQ(MissionEnd::Decided(), c.decided);
  EXPECT_EQ(announced.size(), c.decided ? 1u : 0u);
  if (c.resultAfter != 0) {
    const Flags flags = ReadFlags();
    EXPECT_EQ(flags.gameOver, c.flags.gameOver);
    EXPECT_EQ(flags.playerWin, c.flags.playerWin);
    EXPECT_EQ(flags.levelMode, c.flags.levelMode);
    EXPECT_EQ(flags.defendBase, c.flags.defendBase);
    EXPECT_EQ(flags.timeOver, c.flags.timeOver);
  }
  const double after = f.SecondsUntilResult();
  if (c.resultAfter < 0) {
    EXPECT_LT(after, 0) << "no result screen of its own";
  } else {
    EXPECT_NEAR(after, c.resultAfter, 0.05);
  }
  EXPECT_EQ(NameOf(f.Result()), NameOf(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, Endings,
    // name, mode, level time, ending, decided as, flags (over, win, story, base, time), result after, shown
    ::testing::Values(
        EndingCase{"kill_everyone", 1, 59, &EndingFixture::KillTheLastEnemy, MissionEnding::AllEnemiesKilled,
                   {false, true, true, false, false}, 3, Shown::StoryResult},
        EndingCase{"last_flag", 1, 59, &EndingFixture::ReachTheLastFlag, MissionEnding::LastFlagReached,
                   {true, true, true, false, false}, 3, Shown::StoryResult},
        EndingCase{"task_zone", 1, 59, &EndingFixture::CompleteTheTask, MissionEnding::TaskCompleted,
                   {true, true, true, false, false}, 1, Shown::StoryResult},
        EndingCase{"forbidden_zone", 1, 59, &EndingFixture::LeaveTheForbiddenZone, MissionEnding::ForbiddenZoneLeft,
                   {true, false, true, false, false}, 1, Shown::Failed},
        EndingCase{"clock_story_one", 1, 1, &EndingFixture::RunOutTheClock, MissionEnding::TimeOver,
                   {}, 0, Shown::TimeOver},
        EndingCase{"clock_story_two", 2, 1, &EndingFixture::RunOutTheClock, MissionEnding::TimeOver,
                   {}, 0, Shown::TimeOver},
        EndingCase{"death_story_one", 1, 59, &EndingFixture::KillThePlayer, MissionEnding::PlayerDied,
                   {true, false, true, false, false}, 3, Shown::Failed},
        EndingCase{"death_team_battle", 3, 59, &EndingFixture::KillThePlayer, MissionEnding::PlayerDied,
                   {true, false, true, false, false}, 3, Shown::Failed},
        EndingCase{"death_defend_base", 4, 59, &EndingFixture::KillThePlayer, MissionEnding::PlayerDied,
                   {true, false, true, false, false}, 3, Shown::Failed},
        EndingCase{"death_zombie_rush", 5, 59, &EndingFixture::KillThePlayer, MissionEnding::PlayerDied,
                   {true, false, true, false, false}, 3, Shown::Failed},
        EndingCase{"companion_death", 1, 59, &EndingFixture::LoseTheCompanion, MissionEnding::LevelFail,
                   {true, false, false, false, false}, -1, Shown::Nothing},
        EndingCase{"waves_clock_rests_at_zero", 4, 1, &EndingFixture::RunOutTheClock, std::nullopt,
                   {false, false, false, false, false}, -1, Shown::Nothing},
        EndingCase{"zombie_clock_rests_at_zero", 5, 1, &EndingFixture::RunOutTheClock, std::nullopt,
                   {false, false, false, false, false}, -1, Shown::Nothing},
        EndingCase{"base_reached", 4, 59, &EndingFixture::LetAnEnemyIntoTheBase, MissionEnding::BaseReached,
                   {false, true, false, true, false}, 1, Shown::DefendBaseResult},
        EndingCase{"last_point_key", 4, 59, &EndingFixture::PressQ, MissionEnding::BaseReached,
                   {false, true, false, true, false}, 1, Shown::DefendBaseResult}),
    [](const auto& info) { return std::string(info.param.name); });

// Two endings one after the other: the first decided one stands, with its
// screen and its delay, whatever the second would have said.
struct OrderCase {
  const char* name;
  int mode;
  float levelTime;
  std::function<void(EndingFixture&)> first, second;
  double between;      // seconds from the first ending to the second
  double resultAfter;  // seconds from the first ending to the result screen
  Shown shown;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class EndingOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EndingOrders, TheFirstDecidedEndingStands) {
  const OrderCase& c = GetParam();
  int announced = 0;
  EndingFixture f(c.mode, c.levelTime);
  MissionEnd::onMissionEnded().Add([&announced](MissionEnding) { ++announced; });
  c.first(f);
  const std::optional<MissionEnding> first = MissionEnd::Decided();
  ASSERT_TRUE(first.has_value());
  f.mission.Seconds(c.between);
  c.second(f);
  const double after = f.SecondsUntilResult();
  EXPECT_NEAR(after + c.between, c.resultAfter, 0.05);
  EXPECT_EQ(NameOf(f.Result()), NameOf(c.shown));
  EXPECT_EQ(MissionEnd::Decided(), first);
  EXPECT_EQ(announced, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EndingOrders,
    ::testing::Values(
        // The last kill with 1.5 s on the clock: the clock runs out while the
        // result is on its way, and the won mission stays won.
        OrderCase{"last_kill_then_time_over", 1, 2, &EndingFixture::KillTheLastEnemy,
                  [](EndingFixture&) {}, 0, 3, Shown::StoryResult},
        OrderCase{"death_after_a_win", 1, 59, &EndingFixture::KillTheLastEnemy, &EndingFixture::KillThePlayer, 1, 3,
                  Shown::StoryResult},
        OrderCase{"win_after_a_death", 1, 59, &EndingFixture::KillThePlayer, &EndingFixture::KillTheLastEnemy, 1, 3,
                  Shown::Failed},
        OrderCase{"zone_win_after_a_death", 1, 59, &EndingFixture::KillThePlayer, &EndingFixture::CompleteTheTask, 1,
                  3, Shown::Failed},
        OrderCase{"death_after_a_zone_loss", 1, 59, &EndingFixture::LeaveTheForbiddenZone,
                  &EndingFixture::KillThePlayer, 0.5, 1, Shown::Failed},
        // A companion's death loses the mission without a screen: the next
        // ending brings the screen after its own delay, still lost.
        OrderCase{"win_after_a_companion_death", 1, 59, &EndingFixture::LoseTheCompanion,
                  &EndingFixture::KillTheLastEnemy, 1, 4, Shown::Failed},
        OrderCase{"death_after_a_companion_death", 1, 59, &EndingFixture::LoseTheCompanion,
                  &EndingFixture::KillThePlayer, 1, 4, Shown::Failed},
        OrderCase{"death_after_the_base_was_reached", 4, 59, &EndingFixture::LetAnEnemyIntoTheBase,
                  &EndingFixture::KillThePlayer, 0.5, 1, Shown::DefendBaseResult},
        OrderCase{"base_after_a_death", 4, 59, &EndingFixture::KillThePlayer, &EndingFixture::LetAnEnemyIntoTheBase,
                  0.5, 3, Shown::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

// The result screen clears the flags; the mission stays ended until the next
// gameplay scene's HUD wakes.
TEST(MissionEndRecord, OutlastsTheResultScreenAndEndsWithTheNextMission) {
  EndingFixture f(Constants::Mode::StoryOne);
  f.KillTheLastEnemy();
  ASSERT_GE(f.SecondsUntilResult(), 0);
  EXPECT_FALSE(Constants::isPlayerWin) << "read and cleared by the screen";
  f.KillThePlayer();
  EXPECT_FALSE(Constants::isGameOver) << "a death after the result changes nothing";
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::AllEnemiesKilled);
  f.mission.MakeHud();
  EXPECT_EQ(MissionEnd::Decided(), std::nullopt);
  EXPECT_TRUE(EndMission(MissionEnding::TaskCompleted));
  EXPECT_TRUE(Constants::isPlayerWin);
}

// Several missions in one process, each in its own run, as a bot or a replay
// check plays them: the second sees nothing the first left.
TEST(MissionEndRecord, BelongsToItsRun) {
  {
    EndingFixture lost(Constants::Mode::StoryOne);
    lost.KillThePlayer();
    ASSERT_EQ(MissionEnd::Decided(), MissionEnding::PlayerDied);
  }
  EndingFixture won(Constants::Mode::StoryOne);
  EXPECT_EQ(MissionEnd::Decided(), std::nullopt);
  EXPECT_FALSE(Constants::isGameOver);
  won.KillTheLastEnemy();
  EXPECT_NEAR(won.SecondsUntilResult(), 3, 0.05);
  EXPECT_EQ(NameOf(won.Result()), NameOf(Shown::StoryResult));
}

}  // namespace
}  // namespace torvu
