/*
 * Tests the zones that steer a level: flags, tasks, switches, a message wall and an area that must
 * not be left. Some tests move bodies and let the physics find the contact; others call a zone's
 * handler directly with a chosen collider, to see how it answers that visitor. The effects are
 * read from the zone's own active state, the control buttons, the objects it switches, and the
 * outcome flags in Constants. An ending sets those flags at once, while the result menu follows
 * after a delay, so the tests look on both sides of it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/prefab.h"
#include "game/level_tasks/dont_touch_this_object.h"
#include "game/level_tasks/level_flag.h"
#include "game/level_tasks/level_second_task.h"
#include "game/level_tasks/level_task.h"
#include "game/level_tasks/level_task_controller.h"
#include "game/level_tasks/msg_on_collider.h"
#include "game/level_tasks/on_trigger_enabler.h"
#include "game/level_tasks/task_manager.h"
#include "game/mission/controls_fixture.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using testing::ControlsFixture;
using testing::Prefs;

// Stands in for a physics contact when a handler is called directly. It is off while the player
// rides, so the riding tests use the horse's collider or move the horse instead.
Collider* BodyOf(const testing::Player& player) { return player.object->GetComponent<CapsuleCollider>(); }

struct ZoneFixture : ControlsFixture {
  // Several zones choose what they do by the level number, so tests that go through levels build a
  // new fixture for each case.
  explicit ZoneFixture(int level = 1) : ControlsFixture(Constants::Mode::StoryOne, level) {}

  template <class Zone>
  Zone* MakeZone(const char* name) {
    // The object is active when the zone is added, so the zone's fields are set only afterwards.
    // The TaskManager test needs them set earlier and builds its zone on an inactive object
    // instead.
    return Panel(name, true)->AddComponent<Zone>();
  }
  Collider* Enemy() {
    // Stands 6 units to the side, clear of the flags placed along x = 0, so it touches a zone only
    // when a test hands its collider over.
    BoxCollider* enemy = world.Box("Enemy", {6, 1, 0}, {1, 2, 1});
    enemy->gameObject()->tag = "Enemy";
    return enemy;
  }
  // The same menu appears after a win and after a loss, so tests read Constants::isPlayerWin to
  // tell which it was.
  bool ResultShown() const { return hud->gameOverMenu->activeSelf(); }
};

// Three flags across the level, reached one after another by the player.
TEST(LevelFlags, OnlyTheLastOfThreeFlagsWinsTheMissionThreeSecondsLater) {
  ZoneFixture f;
  std::vector<LevelFlag*> flags;
  std::vector<GameObject*> markers;
  for (int i = 0; i < 3; ++i) {
    // The flags sit at z = 10, 20 and 30, far enough apart that the player is never inside two of
    // them.
    BoxCollider* zone = f.world.Box("Flag" + std::to_string(i), {0, 1, 10.0f * (i + 1)}, {2, 2, 2}, true);
    zone->gameObject()->tag = "Flag";
    zone->gameObject()->AddComponent<MeshRenderer>();
    auto* flag = zone->gameObject()->AddComponent<LevelFlag>();
    markers.push_back(ControlsFixture::Panel("NextMarker", false));
    flag->enableNextObj.emplace_back(markers.back());
    flags.push_back(flag);
  }
  f.Seconds(0.1);
  for (LevelFlag* flag : flags) {
    EXPECT_FALSE(flag->gameObject()->GetComponent<MeshRenderer>()->enabled()) << "the flag's mesh is hidden";
    EXPECT_TRUE(flag->gameObject()->activeSelf()) << "its trigger stays";
  }
  for (int i = 0; i < 2; ++i) {
    f.player.object->transform().SetPosition({0, 0, 10.0f * (i + 1)});
    f.Seconds(0.1);
    EXPECT_TRUE(markers[i]->activeSelf());
    EXPECT_FALSE(flags[i]->gameObject()->activeSelf());
    // A reached flag gives up its tag, so a search by tag finds only those still to be reached.
    EXPECT_EQ(flags[i]->gameObject()->tag, "Untagged");
  }
  // Longer than the three-second win delay, so a win wrongly started by one of the first two flags
  // would show by now.
  f.Seconds(4);
  EXPECT_FALSE(f.ResultShown());
  EXPECT_FALSE(Constants::isPlayerWin);

  f.player.object->transform().SetPosition({0, 0, 30});
  f.Seconds(0.1);
  // The win counts from the moment of contact; only the menu waits. The checks fall at 2.9 s and
  // 3.1 s, on either side of the three seconds.
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
  f.Seconds(2.8);
  EXPECT_FALSE(f.ResultShown());
  f.Seconds(0.2);
  EXPECT_TRUE(f.ResultShown());
}

TEST(LevelFlags, AFlagThatIsNoCheckPointOnlySwitchesItsObjects) {
  ZoneFixture f;
  auto* flag = f.MakeZone<LevelFlag>("Flag");
  flag->gameObject()->tag = "Flag";
  // This is the only flag in the level, so as a check point it would be the last one and win the
  // mission. Without checkPoints it stays active, keeps its tag and ends nothing.
  flag->checkPoints = false;
  GameObject* gone = ControlsFixture::Panel("Gone", true);
  flag->disableNextObj.emplace_back(gone);
  flag->OnTriggerEnter(BodyOf(f.player));
  EXPECT_FALSE(gone->activeSelf());
  EXPECT_TRUE(flag->gameObject()->activeSelf());
  EXPECT_EQ(flag->gameObject()->tag, "Flag");
  f.Seconds(4);
  EXPECT_FALSE(f.ResultShown());
}

// Riding, the player's own colliders are off: the horse under it is what reaches the flag.
TEST(LevelFlags, APlayerOnHorsebackReachesTheFlagAndARiderlessHorseDoesNot) {
  ZoneFixture f;
  BoxCollider* zone = f.world.Box("Flag", {0, 1, 12}, {2, 2, 2}, true);
  zone->gameObject()->tag = "Flag";
  zone->gameObject()->AddComponent<LevelFlag>();
  GameObject* loose = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
  GameObject* ridden = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
  ASSERT_TRUE(loose && ridden);
  loose->transform().SetPosition({20, 0, 0});
  ridden->transform().SetPosition({1, 0, 0});
  f.Seconds(0.1);
  ASSERT_TRUE(ridden->GetComponent<Horse>()->Mount(f.player.object));

  loose->transform().SetPosition({0, 0, 12});
  f.Seconds(0.2);
  EXPECT_TRUE(zone->gameObject()->activeSelf()) << "no one rides the horse that walked in";
  // The loose horse leaves before the ridden one arrives, so only the ridden one can set off the
  // flag.
  loose->transform().SetPosition({20, 0, 0});
  ridden->transform().SetPosition({0, 0, 12});
  f.Seconds(0.2);
  EXPECT_FALSE(zone->gameObject()->activeSelf());
  EXPECT_TRUE(Constants::isPlayerWin);
}

// What a level's second task should do: whether it wins the mission, and the state in which it
// leaves the joystick button.
struct SecondTaskCase {
  int level;
  bool wins;
  std::optional<bool> joystick;  // unset: left as it was
};

TEST(LevelSecondTasks, ThePlayerGetsTheBowAndTheSwordButtonAndMostLevelsAreWonASecondLater) {
  const SecondTaskCase cases[] = {{12, false, std::nullopt}, {8, true, std::nullopt}, {3, false, false},
                                  {16, false, false},        {17, false, true},        {0, true, std::nullopt}};
  for (const SecondTaskCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ZoneFixture f(c.level);
    // The button starts opposite to the expected state, so a change has to come from the zone.
    // Level 3 expects it hidden and starts with it shown; level 17 is the reverse. Where the level
    // should leave it alone, it starts hidden and must stay so.
    f.controls->joystickButton->SetActive(!c.joystick.value_or(true));
    const bool joystickBefore = f.Shown(f.controls->joystickButton);
    auto* zone = f.MakeZone<LevelSecondTask>("SecondTask");
    zone->OnTriggerEnter(f.Enemy());
    EXPECT_TRUE(zone->gameObject()->activeSelf()) << "only the player sets it off";
    zone->OnTriggerEnter(BodyOf(f.player));
    EXPECT_EQ(f.EntryInHand(), ItemManager::Bow);
    // The bow is in the hand, yet the weapon button on show is number 4, the one that goes with
    // the sword in the last level's task.
    EXPECT_EQ(f.WeaponButtonsShown(), std::vector<int>{4});
    EXPECT_TRUE(f.Shown(f.controls->combatButton));
    for (auto* off : {&f.controls->combatButton2, &f.controls->jumpButton, &f.controls->zoomButton,
                      &f.controls->mountButton, &f.controls->disMountButton})
      EXPECT_FALSE(f.Shown(*off));
    EXPECT_EQ(f.Shown(f.controls->joystickButton), c.joystick.value_or(joystickBefore));
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    f.Seconds(0.9);
    EXPECT_FALSE(f.ResultShown());
    f.Seconds(0.2);
    EXPECT_EQ(f.ResultShown(), c.wins);
    EXPECT_EQ(Constants::isPlayerWin, c.wins);
  }
}

TEST(ZoneEndings, TheFirstEndingStandsAndStopsTheMission) {
  // Level 8 is one that this task wins, so the mission already has its ending when the player
  // steps out of the other zone.
  ZoneFixture f(8);
  auto* task = f.MakeZone<LevelSecondTask>("SecondTask");
  auto* stay = f.MakeZone<DontTouchThisObject>("StayHere");
  task->OnTriggerEnter(BodyOf(f.player));
  EXPECT_TRUE(Constants::isGameOver) << "the clock stops";
  // On its own this exit would be a loss. The ending that came first stands, so isPlayerWin is not
  // cleared.
  stay->OnTriggerExit(BodyOf(f.player));
  EXPECT_TRUE(Constants::isPlayerWin) << "stepping out after winning loses nothing";
  f.Seconds(1.1);
  EXPECT_TRUE(f.ResultShown());
  EXPECT_TRUE(Constants::isPlayerWin);
}

TEST(DontTouchThisObjectZone, LeavingItFailsTheMissionOneSecondLater) {
  ZoneFixture f;
  auto* zone = f.MakeZone<DontTouchThisObject>("StayHere");
  Constants::isPlayerWin = true;  // left over: the zone's loss must clear it
  zone->OnTriggerExit(f.Enemy());
  // Twice the one-second delay, so a loss started by the enemy would be on screen by now.
  f.Seconds(2);
  EXPECT_FALSE(f.ResultShown()) << "another character leaving is no loss";
  zone->OnTriggerEnter(BodyOf(f.player));
  EXPECT_FALSE(f.ResultShown());
  zone->OnTriggerExit(BodyOf(f.player));
  // The loss is recorded as the player leaves; only the menu waits for the second to pass.
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_TRUE(Constants::isLevelMode);
  f.Seconds(0.9);
  EXPECT_FALSE(f.ResultShown());
  f.Seconds(0.2);
  EXPECT_TRUE(f.ResultShown());
}

TEST(MsgOnColliderBody, TheMessageStaysWhileThePlayersBodyTouchesIt) {
  ZoneFixture f;
  auto* wall = f.MakeZone<MsgOnCollider>("Wall");
  wall->gameplayInfo = ControlsFixture::Panel("InfoPanel");
  wall->gameplayInfoText = ControlsFixture::Panel("InfoText", true)->AddComponent<Text>();
  wall->gameplayInfoText->text = "an older message";
  wall->msg = "The gate is locked";
  // Only the collider matters to this zone's answer, so the other members of the contact stay
  // empty.
  Collision enemyTouch{f.Enemy(), {}, {}};
  wall->OnCollisionEnter(enemyTouch);
  EXPECT_FALSE(wall->gameplayInfo->activeSelf());

  Collision touch{BodyOf(f.player), {}, {}};
  wall->OnCollisionEnter(touch);
  EXPECT_TRUE(wall->gameplayInfo->activeSelf());
  EXPECT_EQ(wall->gameplayInfoText->text, "The gate is locked");
  f.Seconds(10);
  EXPECT_TRUE(wall->gameplayInfo->activeSelf()) << "no time limit hides it";
  // The enemy's leaving must not hide the message while the player still touches the wall.
  wall->OnCollisionExit(enemyTouch);
  EXPECT_TRUE(wall->gameplayInfo->activeSelf());
  wall->OnCollisionExit(touch);
  EXPECT_FALSE(wall->gameplayInfo->activeSelf());
}

// The shipped wall, walked into by the player's capsule, which stops short of the solid box.
TEST(MsgOnColliderBody, ThePlayerWalkingIntoTheWallReadsItsMessageUntilWalkingAway) {
  ZoneFixture f;
  GameObject* wall = Instantiate(Assets::Load<Prefab>("prefabs/mission/zones/MessageWall.json"));
  ASSERT_NE(wall, nullptr);
  wall->transform().SetPosition({0, 0, 3});
  auto* message = wall->GetComponent<MsgOnCollider>();
  message->gameplayInfo = ControlsFixture::Panel("InfoPanel");
  message->gameplayInfoText = ControlsFixture::Panel("InfoText", true)->AddComponent<Text>();
  message->msg = "Find the key";
  // The input holds until it is changed, so the player goes on pushing against the wall and the
  // message has to stay up without a new contact.
  f.player.motor->SetMoveInput({0, 0, 1}, false);
  f.Seconds(2);
  // The bound is 3 - 0.25 - 0.3 = 2.45, in front of the wall's centre at z = 3.
  EXPECT_LT(f.player.position().z, 3 - 0.25f - 0.3f) << "the wall stops the player";
  EXPECT_TRUE(message->gameplayInfo->activeSelf());
  EXPECT_EQ(message->gameplayInfoText->text, "Find the key");
  f.player.motor->SetMoveInput({0, 0, -1}, false);
  f.Seconds(1);
  EXPECT_FALSE(message->gameplayInfo->activeSelf());
}

TEST(LevelTaskControllers, TheSwordTaskAnswersAnEnemyAsWellAsThePlayer) {
  for (bool byEnemy : {true, false}) {
    SCOPED_TRACE(byEnemy ? "an enemy walks in" : "the player walks in");
    ZoneFixture f;
    auto* zone = f.MakeZone<LevelTaskController>("SwordTask");
    zone->equipSword = true;
    // Hidden first, so that a button on show afterwards was switched on by the zone. The jump
    // button is hidden too, to show that the zone does not simply turn everything on.
    f.controls->combatButton->SetActive(false);
    f.controls->joystickButton->SetActive(false);
    f.controls->jumpButton->SetActive(false);
    zone->OnTriggerEnter(byEnemy ? f.Enemy() : BodyOf(f.player));
    EXPECT_EQ(f.EntryInHand(), ItemManager::Sword);
    EXPECT_TRUE(f.WeaponButtonsShown().empty());
    EXPECT_TRUE(f.Shown(f.controls->combatButton));
    EXPECT_TRUE(f.Shown(f.controls->joystickButton));
    EXPECT_FALSE(f.Shown(f.controls->jumpButton)) << "the other buttons are left alone";
    // The sword task leaves its zone active, unlike the bow level, which removes its zone once the
    // player has set it off.
    EXPECT_TRUE(zone->gameObject()->activeSelf());
  }
}

TEST(LevelTaskControllers, TheBowLevelIsForThePlayerAloneAndGoesOnceDone) {
  ZoneFixture f;
  auto* zone = f.MakeZone<LevelTaskController>("BowTask");
  zone->bowLevel = true;
  f.controls->bowIndicator->SetActive(false);
  zone->OnTriggerEnter(f.Enemy());
  // -1 means that nothing is in hand: the enemy's visit gave the player no weapon.
  EXPECT_EQ(f.EntryInHand(), -1);
  EXPECT_TRUE(zone->gameObject()->activeSelf());
  zone->OnTriggerEnter(BodyOf(f.player));
  EXPECT_EQ(f.EntryInHand(), ItemManager::Bow);
  // This bow task shows weapon button 6, where the level's second task hands out the same bow with
  // button 4.
  EXPECT_EQ(f.WeaponButtonsShown(), std::vector<int>{6});
  EXPECT_TRUE(f.Shown(f.controls->bowIndicator)) << "shown after the bow's equip hid it";
  EXPECT_TRUE(f.Shown(f.controls->combatButton));
  for (auto* off : {&f.controls->combatButton2, &f.controls->jumpButton, &f.controls->zoomButton,
                    &f.controls->mountButton, &f.controls->disMountButton, &f.controls->joystickButton})
    EXPECT_FALSE(f.Shown(*off));
  EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST(LevelTaskControllers, TheTasksRunInOrderAndTheCompletedTaskWinsASecondLater) {
  ZoneFixture f;
  auto* zone = f.MakeZone<LevelTaskController>("LastTask");
  // One zone may carry several tasks, and a single visit carries out both of these. The visitor is
  // an enemy, so completing the level this way does not need the player.
  zone->levelTaskComplete = true;
  zone->joystickDisplay = true;
  f.controls->joystickButton->SetActive(false);
  zone->OnTriggerEnter(f.Enemy());
  EXPECT_TRUE(f.Shown(f.controls->joystickButton));
  EXPECT_TRUE(Constants::isPlayerWin);
  f.Seconds(0.9);
  EXPECT_FALSE(f.ResultShown());
  f.Seconds(0.2);
  EXPECT_TRUE(f.ResultShown());
}

TEST(LevelTasks, EachLevelShowsOrHidesWhatFollowsTheTask) {
  struct Case {
    int level;
    // For the levels that act, the follower starts in the opposite state, so a change can be seen.
    // The zone goes where the task shows the follower and stays where it hides it.
    bool followerBefore, followerAfter, zoneAfter;
  };
  // Level 3 is the one that hides its follower. Level 8 has no effect of its own: follower and
  // zone stay as they were even when the player walks in.
  const Case cases[] = {{3, true, false, true},   {4, false, true, false},  {6, false, true, false},
                        {12, false, true, false}, {16, false, true, false}, {8, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ZoneFixture f(c.level);
    auto* zone = f.MakeZone<LevelTask>("Task");
    zone->EnableAfterComplete = ControlsFixture::Panel("Follower", c.followerBefore);
    zone->OnTriggerEnter(f.Enemy());
    // The enemy goes first: a task that answered it would already have switched the follower here.
    EXPECT_EQ(zone->EnableAfterComplete->activeSelf(), c.followerBefore);
    zone->OnTriggerEnter(BodyOf(f.player));
    EXPECT_EQ(zone->EnableAfterComplete->activeSelf(), c.followerAfter);
    EXPECT_EQ(zone->gameObject()->activeSelf(), c.zoneAfter);
  }
}

TEST(LevelTasks, TheLastLevelsTaskHandsTheSwordWithItsButtons) {
  ZoneFixture f(19);
  auto* zone = f.MakeZone<LevelTask>("Task");
  zone->EnableAfterComplete = ControlsFixture::Panel("Follower");
  zone->OnTriggerEnter(BodyOf(f.player));
  EXPECT_EQ(f.EntryInHand(), ItemManager::Sword);
  EXPECT_EQ(f.WeaponButtonsShown(), std::vector<int>{4});
  EXPECT_TRUE(f.Shown(f.controls->combatButton));
  // The last level's task leaves the zoom button on, while the second task, which also shows
  // weapon button 4, hides it.
  EXPECT_TRUE(f.Shown(f.controls->zoomButton));
  EXPECT_FALSE(f.Shown(f.controls->jumpButton));
  EXPECT_FALSE(f.Shown(f.controls->mountButton));
  EXPECT_TRUE(zone->EnableAfterComplete->activeSelf());
  EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST(TaskManagers, TheTimedGroupsComeOnAfterTheirDelaysAndThePlayerSwitchesTheRest) {
  ZoneFixture f;
  // Panels are inactive unless told otherwise, so the delays and lists can be filled in before
  // SetActive starts the timers.
  GameObject* object = ControlsFixture::Panel("Tasks");
  auto* tasks = object->AddComponent<TaskManager>();
  BoxCollider* first = f.world.Box("FirstGate", {20, 1, 0}, {1, 1, 1}, true);
  BoxCollider* second = f.world.Box("SecondGate", {22, 1, 0}, {1, 1, 1}, true);
  first->SetEnabled(false);
  second->SetEnabled(false);
  tasks->invokeEnableTime = 1;
  tasks->invokeBoxCollider.emplace_back(first);
  tasks->invokeEnableObjs.emplace_back(ControlsFixture::Panel("Soon"));
  tasks->invokeDisableTime = 2;
  tasks->invokeNonBoxCollider.emplace_back(second);
  tasks->invokeDisableObjs.emplace_back(ControlsFixture::Panel("Later"));
  tasks->enableObjs.emplace_back(ControlsFixture::Panel("Shown"));
  tasks->disableObjs.emplace_back(ControlsFixture::Panel("Hidden", true));
  // Makes leaving the zone undo what entering switched on.
  tasks->exitInteraction = true;
  object->SetActive(true);

  // The checks fall at 0.9, 1.1 and 2.1 s. The first group comes on at 1 s and the second at 2 s,
  // so at 1.1 s only the first gate may be enabled.
  f.Seconds(0.9);
  EXPECT_FALSE(first->enabled());
  f.Seconds(0.2);
  EXPECT_TRUE(first->enabled());
  EXPECT_TRUE(tasks->invokeEnableObjs[0]->activeSelf());
  EXPECT_FALSE(second->enabled());
  f.Seconds(1);
  EXPECT_TRUE(second->enabled());
  // Despite its name, invokeDisableObjs is a list of objects to switch on, only later than the
  // first group.
  EXPECT_TRUE(tasks->invokeDisableObjs[0]->activeSelf()) << "the second group is switched on too";

  tasks->OnTriggerEnter(f.Enemy());
  EXPECT_FALSE(tasks->enableObjs[0]->activeSelf());
  tasks->OnTriggerEnter(BodyOf(f.player));
  EXPECT_TRUE(tasks->enableObjs[0]->activeSelf());
  EXPECT_FALSE(tasks->disableObjs[0]->activeSelf());
  // Entering and leaving follow different rules: only the player's entry switches the objects, but
  // an enemy's exit is enough to undo it.
  tasks->OnTriggerExit(f.Enemy());
  EXPECT_FALSE(tasks->enableObjs[0]->activeSelf()) << "anything leaving undoes it";
}

TEST(OnTriggerEnablers, ThePlayerSwitchesTheObjectsAndInTheLastLevelIsTakenAway) {
  for (int level : {5, 19}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ZoneFixture f(level);
    auto* zone = f.MakeZone<OnTriggerEnabler>("Switch");
    zone->enableObj.emplace_back(ControlsFixture::Panel("On"));
    zone->disbaleObj.emplace_back(ControlsFixture::Panel("Off", true));
    zone->OnTriggerEnter(BodyOf(f.player));
    EXPECT_TRUE(zone->enableObj[0]->activeSelf());
    EXPECT_FALSE(zone->disbaleObj[0]->activeSelf());
    // In level 19 the zone also switches off the player's own object; in level 5 the player stays.
    EXPECT_EQ(f.player.object->activeSelf(), level != 19);
  }
}

// While riding, the player's own colliders are off; the horse under the
// player is what touches the zones, and it answers for its rider.
TEST(ZoneRiders, TheHorseUnderThePlayerSetsOffTheZonesAndALooseHorseDoesNot) {
  ZoneFixture f;
  // Only spawns and places a horse. Mounting is a separate step below, which the loose horse does
  // not get.
  auto ride = [](const char* name, Vector3 at) {
    GameObject* horse = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
    horse->name = name;
    horse->transform().SetPosition(at);
    return horse;
  };
  GameObject* ridden = ride("Ridden", {1, 0, 0});
  GameObject* loose = ride("Loose", {-4, 0, 0});
  f.Seconds(0.1);
  ASSERT_TRUE(ridden->GetComponent<Horse>()->Mount(f.player.object));
  auto* zone = f.MakeZone<OnTriggerEnabler>("Switch");
  GameObject* shown = ControlsFixture::Panel("Shown");
  zone->enableObj.emplace_back(shown);
  // The loose horse goes first, while the object is still off, so a zone that answered a horse
  // without a rider would be caught here.
  zone->OnTriggerEnter(loose->GetComponentInChildren<Collider>());
  EXPECT_FALSE(shown->activeSelf()) << "no one rides that one";
  zone->OnTriggerEnter(ridden->GetComponentInChildren<Collider>());
  EXPECT_TRUE(shown->activeSelf());

  // The second half goes through the physics instead of a direct call: the ridden horse is moved
  // into the flag's box, which reaches from the ground up to 3 units.
  BoxCollider* flagZone = f.world.Box("Flag", {1, 1.5f, 12}, {2, 3, 2}, true);
  flagZone->gameObject()->tag = "Flag";
  flagZone->gameObject()->AddComponent<LevelFlag>();
  f.Seconds(0.1);
  ridden->transform().SetPosition({1, 0, 12});
  f.Seconds(0.2);
  EXPECT_FALSE(flagZone->gameObject()->activeSelf()) << "the flag is reached on horseback";
  // No other flag is left in this level, so reaching this one wins at once.
  EXPECT_TRUE(Constants::isPlayerWin);
}

}  // namespace
}  // namespace torvu
