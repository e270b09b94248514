// The bot over the shipped on-screen controls and a real player in a small
// level of its own: it reads what the level shows (a flag, a foe, a horse,
// its own health) and answers with its fingers alone.
#include <gtest/gtest.h>

#include "engine/scene/prefab.h"
#include "engine/ui/canvas.h"
#include "game/bot/bot_player.h"
#include "game/mission/controls_fixture.h"
#include "game/mission/level_manager.h"
#include "engine/navigation/nav_mesh.h"
#include "game/level_tasks/dont_touch_this_object.h"
#include "game/level_tasks/level_second_task.h"
#include "game/level_tasks/level_task_controller.h"
#include "packages/character/ladder.h"
#include "packages/character/water_zone.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using testing::ControlsFixture;

struct BotFixture : ControlsFixture {
  PlayerUIManager* panel = nullptr;

  BotFixture() : ControlsFixture(Constants::Mode::StoryOne, 20) {
    controls->gameObject()->SetActive(false);
    player.input->SetEnabled(true);  // the player's hands read the controls
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = Instantiate(Assets::Load<Prefab>("prefabs/mission/PlayerControls.json"), &canvas->transform());
    EXPECT_NE(root, nullptr);
    panel = root ? root->GetComponent<PlayerUIManager>() : nullptr;
    if (panel) panel->hudMenu = hud;
    HudMenuManager::onGameStart().Raise();  // play is on: the controls are up
    Seconds(0.1);
  }

  // The bot plays for `seconds`, a frame at a time.
  void Play(double seconds) {
    BotPlayer bot(world.engine);
    for (int frame = 0; frame < static_cast<int>(seconds / testing::CharacterWorld::kFrame + 0.5); ++frame) {
      bot.Step();
      world.engine.Step(testing::CharacterWorld::kFrame);
    }
    bot.Stop();
  }
  // A flag to reach, standing at `foot`, its trigger above it as the level's flags have it.
  GameObject* Flag(Vector3 foot) {
    GameObject* flag = GameObject::Create("Flag");
    flag->tag = "Flag";
    flag->transform().localPosition = foot;
    auto* zone = flag->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = {2, 3, 2};
    zone->center = {0, 1.5f, 0};
    return flag;
  }
  void Hurt(float amount) { player.health->TakeDamage({amount, {}, {}, nullptr}); }
  // A story zone on the ground at `foot`, as the level's zone templates make them.
  template <class Zone>
  Zone* ZoneAt(Vector3 foot, Vector3 size = {4, 3, 4}) {
    BoxCollider* box = world.Box("Zone", foot, size, true);
    box->center = {0, size.y / 2, 0};
    return box->gameObject()->AddComponent<Zone>();
  }
  // The ledge of the climbing tests: its near face at z = 10, its top at 3 m, the ladder up its face.
  void LedgeWithLadder() {
    world.Box("Ledge", {0, 1.5f, 12}, {8, 3, 4});
    BoxCollider* zone = world.Box("LadderZone", {0, 1.5f, 9.6f}, {1.2f, 3, 0.8f}, true);
    zone->transform().localRotation = Quaternion::Euler({0, 180, 0});  // out of the wall, towards the bot
    zone->gameObject()->AddComponent<Ladder>()->height = 1.5f;
  }
  bool MissionEnded() const { return Constants::isGameOver || hud->gameOverMenu->activeSelf(); }
};

TEST(BotPlayer, WalksToTheFlagTheLevelShows) {
  BotFixture f;

  GameObject* flag = f.Flag({6, 0, 8});
  f.Play(5);
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

TEST(BotPlayer, LocksOnToAFoeAndStrikesItDownInReach) {
  BotFixture f;
  CharacterHealth* foe = f.world.Target("Raider", {0, 0, 5});
  f.Play(1);
  EXPECT_EQ(f.player.lockOn->target(), foe->gameObject());
  EXPECT_GE(f.player.items->entryInHand(), 0) << "a blade taken up from the weapon buttons";
  f.Play(5);
  EXPECT_TRUE(foe->IsDead());
}

// The straight line to the foe passes under the beam, but the arrows, rising
// on their way, stick in it: the bot sees where they land and walks in closer.
TEST(BotPlayer, WalksUpToAFoeItsArrowsLandWideOf) {
  BotFixture f;
  f.world.Box("Beam", {0, 2.3f, 20}, {4, 1.4f, 1});
  ASSERT_NE(Instantiate(Assets::Load<Prefab>("prefabs/CameraRig.json"), nullptr), nullptr);  // the bow looses along its view
  CharacterHealth* foe = f.world.Target("Raider", {0, 0, 40});
  ASSERT_TRUE(NavMesh::Build());
  f.Play(24);
  EXPECT_TRUE(foe->IsDead());
  EXPECT_GT(f.player.position().z, 10) << "it walked in under the beam";
}

TEST(BotPlayer, HealsWithAKitWhenLowAndNeverSendsForTheShopWithoutOne) {
  {
    BotFixture f;
    testing::Prefs::SetHealthCount(2);
    f.panel->InitHealthKitCount();
    f.Hurt(70);
    f.Play(0.5);
    EXPECT_FLOAT_EQ(f.player.health->health(), f.player.health->maxHealth);
    EXPECT_EQ(testing::Prefs::GetHealthCountCount(), 1);
  }
  {
    BotFixture f;
    f.Hurt(70);
    f.Play(0.5);
    EXPECT_FLOAT_EQ(f.player.health->health(), 30);
    EXPECT_FALSE(f.hud->healthKitStoreMenu->activeSelf()) << "no kit to use: the shop stays shut";
  }
}

TEST(BotPlayer, GetsOnAHorseInAMountedLevel) {
  BotFixture f;
  GameObject::Create("Level")->AddComponent<LevelManager>()->levelType = LevelType::WarriorWithHorse;
  GameObject* horse = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
  ASSERT_NE(horse, nullptr);
  horse->transform().SetPosition({-3, 0, 6});
  f.Play(5);
  EXPECT_EQ(Horse::RiddenBy(*f.player.object), horse->GetComponent<Horse>());
}

TEST(BotPlayer, ClimbsTheLadderToAFlagOnALedge) {
  BotFixture f;
  f.LedgeWithLadder();
  GameObject* flag = f.Flag({2, 3, 12.5f});
  f.player.object->transform().SetPosition({-6, 0, 2});
  ASSERT_TRUE(NavMesh::Build());  // the ground does not lead up onto the ledge
  f.Play(12);
  EXPECT_NEAR(f.player.position().y, 3, 0.1f) << "up on the ledge";
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

TEST(BotPlayer, SwimsAcrossDeepWaterToAFlagOnTheFarShallows) {
  BotFixture f;
  f.world.Box("Bank", {0, 1, 0}, {10, 2, 8});  // its top at 2 m, up to z = 4
  f.world.Box("Water", {0, 0.95f, 8}, {10, 1.9f, 8}, true)->gameObject()->AddComponent<WaterZone>();
  f.world.Box("Shallows", {0, 0.45f, 16}, {10, 0.9f, 8});  // from z = 12
  GameObject* flag = f.Flag({0, 0.9f, 17});
  f.player.object->transform().SetPosition({0, 2, 0});
  bool swam = false;
  BotPlayer bot(f.world.engine);
  for (int frame = 0; frame < 12 * 60; ++frame) {
    bot.Step();
    f.world.engine.Step(testing::CharacterWorld::kFrame);
    swam = swam || f.player.motor->isSwimming();
  }
  EXPECT_TRUE(swam);
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

// On the ledge, a foe on the ground below is near across the ground but no
// threat to whoever stands on top: the flag comes first.
TEST(BotPlayer, AFoeOnTheGroundBelowDoesNotKeepItFromTheFlagOnTheLedge) {
  BotFixture f;
  f.LedgeWithLadder();
  GameObject* flag = f.Flag({2, 3, 12.5f});
  f.world.Target("Lookout", {2, 0, 15.4f});  // behind the ledge, out of the bot's way up
  f.player.object->transform().SetPosition({-6, 0, 2});
  ASSERT_TRUE(NavMesh::Build());
  f.Play(12);
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

// Where the walking way ends at deep water short of the goal, the bot goes
// in and swims straight for it, the way across the ground being no swimmer's.
TEST(BotPlayer, SwimsOnWhereTheWalkingWayStopsAtTheWater) {
  BotFixture f;
  f.world.Box("Bank", {0, 1, 0}, {10, 2, 8});  // its top at 2 m, up to z = 4
  f.world.Box("Water", {0, 0.95f, 8}, {10, 1.9f, 8}, true)->gameObject()->AddComponent<WaterZone>();
  f.world.Box("Shallows", {0, 0.45f, 16}, {10, 0.9f, 8});  // from z = 12
  GameObject* flag = f.Flag({3, 0.9f, 17});
  f.player.object->transform().SetPosition({-3, 2, -2});
  ASSERT_TRUE(NavMesh::Build());  // the bank's top and the shallows are not joined
  bool swam = false;
  BotPlayer bot(f.world.engine);
  for (int frame = 0; frame < 15 * 60; ++frame) {
    bot.Step();
    f.world.engine.Step(testing::CharacterWorld::kFrame);
    swam = swam || f.player.motor->isSwimming();
  }
  EXPECT_TRUE(swam);
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

// A zone that wins the mission when walked into is a goal like a flag; one
// that only changes the controls in this level is not.
TEST(BotPlayer, WalksIntoTheZoneThatWinsTheMissionAndNotIntoOneThatDoesNot) {
  {
    BotFixture f;
    f.ZoneAt<LevelTaskController>({5, 0, 9})->levelTaskComplete = true;
    f.Play(6);
    EXPECT_TRUE(Constants::isPlayerWin);
  }
  {
    BotFixture f;
    testing::Prefs::SetCurrentLevelOfStoryOne(3);  // here the second task hands the bow and wins nothing
    LevelSecondTask* zone = f.ZoneAt<LevelSecondTask>({5, 0, 9});
    f.Play(6);
    EXPECT_TRUE(zone->gameObject()->activeSelf()) << "never walked into";
    EXPECT_LT(FlatDistance(f.player.position(), {0, 0, 0}), 1);
  }
  {
    BotFixture f;
    LevelSecondTask* zone = f.ZoneAt<LevelSecondTask>({5, 0, 9});
    f.Play(6);
    EXPECT_FALSE(zone->gameObject()->activeSelf()) << "in this level it wins";
    EXPECT_TRUE(Constants::isPlayerWin);
  }
}

// Inside a zone it must not leave, the bot goes no farther than its edge,
// even towards a flag beyond it.
TEST(BotPlayer, StaysInsideTheZoneItMustNotLeave) {
  BotFixture f;
  f.ZoneAt<DontTouchThisObject>({0, 0, 4}, {8, 4, 16});  // x from -4 to 4
  GameObject* flag = f.Flag({12, 0, 4});
  f.Play(8);
  EXPECT_FALSE(f.MissionEnded());
  EXPECT_LT(f.player.position().x, 4);
  EXPECT_GT(f.player.position().x, 1.5f) << "it went as far as it could";
  EXPECT_TRUE(flag->activeSelf());
}

}  // namespace
}  // namespace torvu
