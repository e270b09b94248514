// Hit zones: the DamageManager a zone serves, arrows that reach it only in
// the wave modes, and the base zone that ends defend the base.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/prefab.h"
#include "game/waves/damage_manager.h"
#include "game/waves/enemy_last_point.h"
#include "game/waves/hit_body.h"
#include "packages/character/arrow.h"
#include "packages/character/character_events.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using testing::MissionFixture;

// A null parent gives an object at the top of the scene. Returning the object lets calls be
// nested, as with Head under Neck under the rider.
GameObject* Child(const char* name, GameObject* parent) {
  GameObject* object = GameObject::Create(name);
  if (parent) object->transform().SetParent(&parent->transform(), false);
  return object;
}

// The rider hangs under the enemy's hips, so its head has two managers above it and must choose
// the closer. A zone may also find the manager on its own object, and one with none above it gets
// null.
TEST(HitZones, EachZoneServesTheNearestDamageManagerAboveIt) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  GameObject* enemy = Child("Enemy", nullptr);
  auto* enemyHealth = enemy->AddComponent<DamageManager>();
  GameObject* hips = Child("Hips", enemy);
  auto* legs = Child("Legs", hips)->AddComponent<HitBody>();
  legs->suffix = 1;
  auto* own = enemy->AddComponent<HitBody>();  // on the enemy's own object
  own->suffix = 1;
  GameObject* rider = Child("Rider", hips);
  auto* riderHealth = rider->AddComponent<DamageManager>();
  auto* riderHead = Child("Head", Child("Neck", rider))->AddComponent<HitBody>();
  auto* loose = Child("Loose", nullptr)->AddComponent<HitBody>();
  // The zones look for their manager as they start up, so a frame is run before the pointers are
  // read.
  mission.Frames(1);
  EXPECT_EQ(legs->damageManage.get(), enemyHealth);
  EXPECT_EQ(own->damageManage.get(), enemyHealth);
  EXPECT_EQ(riderHead->damageManage.get(), riderHealth) << "the nearest one up";
  EXPECT_EQ(loose->damageManage.get(), nullptr);
  legs->OnHit();
  riderHead->OnHit();
  loose->OnHit();  // nothing to hurt: ignored
  // One hit each leaves both at 0. Had the rider's head served the enemy instead, the rider would
  // still have its health.
  EXPECT_EQ(enemyHealth->currentHealth, 0);
  EXPECT_EQ(riderHealth->currentHealth, 0);
}

// The zone hangs under an enemy with a manager of its own, which the search would find. The
// pointer set beforehand must win over it.
TEST(HitZones, AZoneSetInTheSceneKeepsItsDamageManager) {
  MissionFixture mission(Constants::Mode::DefendTheBase);
  GameObject* enemy = Child("Enemy", nullptr);
  enemy->AddComponent<DamageManager>();
  auto* elsewhere = Child("Elsewhere", nullptr)->AddComponent<DamageManager>();
  GameObject* zoneObject = Child("Zone", enemy);
  // Inactive until damageManage is set, otherwise the search could run first and fill it with the
  // enemy's manager.
  zoneObject->SetActive(false);
  auto* zone = zoneObject->AddComponent<HitBody>();
  zone->damageManage = elsewhere;
  zoneObject->SetActive(true);
  mission.Frames(1);
  EXPECT_EQ(zone->damageManage.get(), elsewhere);
}

// A mode by its number, and whether an arrow costs a wave enemy health there.
struct ModeCase {
  const char* name;
  int mode;
  bool hurts;
};

class ArrowOnAZone : public ::testing::TestWithParam<ModeCase> {};

// A real arrow flies into the body of a giant from its template.
TEST_P(ArrowOnAZone, HurtsAWaveEnemyOnlyInTheWaveModes) {
  MissionFixture mission(GetParam().mode);
  GameObject* giant = Instantiate(Assets::Load<Prefab>("prefabs/mission/waves/GaintEnemy.json"), Vector3{0, 0, 10},
                                  Quaternion::identity());
  ASSERT_NE(giant, nullptr);
  auto* health = giant->GetComponent<DamageManager>();
  // Gives the giant's zones a frame to find their manager before the arrow arrives.
  mission.Frames(1);
  GameObject* shot = GameObject::Create("Arrow");
  shot->transform().localPosition = {0, 1.6f, 0};
  auto* arrow = shot->AddComponent<Arrow>();
  // At 40 units a second the arrow could cover 20 units in the half second below, twice the
  // distance to the giant. Without gravity it stays at height 1.6 and meets the body.
  arrow->velocity = {0, 0, 40};
  arrow->gravity = 0;
  mission.Seconds(0.5);
  // Asserted because an arrow that missed would also leave 300 health and pass the rows that
  // expect no harm.
  ASSERT_FALSE(arrow->flying()) << "it struck";
  // A body blow takes 100 from a giant, leaving 200 of 300. In the other modes the blow is not
  // even heard.
  EXPECT_EQ(health->currentHealth, GetParam().hurts ? 200 : 300);
  EXPECT_EQ(mission.Plays("zombie-death"), GetParam().hurts ? 1 : 0);
}

// Modes 4 and 5 let arrows hurt wave enemies; in 1 to 3 the arrow still strikes but does nothing
// to the health.
INSTANTIATE_TEST_SUITE_P(Modes, ArrowOnAZone,
                         ::testing::Values(ModeCase{"story_one", 1, false}, ModeCase{"story_two", 2, false},
                                           ModeCase{"team_battle", 3, false}, ModeCase{"defend_base", 4, true},
                                           ModeCase{"zombie_rush", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The yard at the origin and something kinematic walked into it along x.
class BaseYard : public ::testing::Test {
 protected:
  // The trigger reaches 3 units from the origin along x, and the walkers start 10 away, well
  // outside it.
  BaseYard() {
    GameObject* zone = GameObject::Create("BaseZone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {6, 4, 6};
    box->isTrigger = true;
    base = zone->AddComponent<EnemyLastPoint>();
  }
  // The collider, and the HitBody if asked for, sit on a child while the Rigidbody is on the root.
  // The two kinds of walker differ only in the HitBody, so that alone decides what the base does.
  GameObject* Walker(const char* name, bool withZone) {
    GameObject* walker = GameObject::Create(name);
    walker->transform().localPosition = {-10, 0, 0};
    walker->AddComponent<Rigidbody>();
    GameObject* part = Child("Body", walker);
    part->transform().localPosition = {0, 1, 0};
    part->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.4f};
    if (withZone) part->AddComponent<HitBody>();
    return walker;
  }
  void WalkIn(GameObject* walker) {
    // One frame per half unit lets physics see each step. The body is 0.6 wide, so at x = -3.5 its
    // front is at -3.2 and still outside, and at -3 it is at -2.7 and inside.
    for (float x = -10; x <= 0; x += 0.5f) {
      walker->transform().localPosition.x = x;
      mission.Frames(1);
    }
  }

  MissionFixture mission{Constants::Mode::DefendTheBase};
  EnemyLastPoint* base = nullptr;
};

// The flags are set on entry, and the walk goes on for six more frames, so the result screen is
// checked a little after entry but still inside its one-second delay.
TEST_F(BaseYard, AnEnemysHitZoneEnteringEndsTheMissionPaidAfterASecond) {
  WalkIn(Walker("Intruder", true));
  EXPECT_TRUE(Constants::isDefendBaseMode);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_FALSE(mission.ResultShown());
  mission.Seconds(1.05);
  EXPECT_TRUE(mission.ResultShown());
}

// The same collider walks the same way into the yard, and two seconds pass without a flag or a
// result.
TEST_F(BaseYard, SomethingWithoutAHitZoneMayEnter) {
  WalkIn(Walker("Player", false));
  EXPECT_FALSE(Constants::isDefendBaseMode);
  EXPECT_FALSE(Constants::isPlayerWin);
  mission.Seconds(2);
  EXPECT_FALSE(mission.ResultShown());
}

// No walker is made here, so the key alone must set both flags and bring the result after the same
// delay.
TEST_F(BaseYard, TheQKeyEndsTheMissionTheSameWay) {
  mission.Frames(2);
  Input::TapKey(KeyCode::Q);
  mission.Frames(2);
  EXPECT_TRUE(Constants::isDefendBaseMode);
  EXPECT_TRUE(Constants::isPlayerWin);
  mission.Seconds(1.05);
  EXPECT_TRUE(mission.ResultShown());
}

// After the result screen has read and cleared the flags, later arrivals
// and key presses must not leave a won defence behind for the next mission.
TEST_F(BaseYard, TheBaseEndsAMissionOnce) {
  WalkIn(Walker("Intruder", true));
  mission.Seconds(1.05);
  // Stands in for the result screen clearing the flags, so any flag seen at the end was set again
  // by the second walker or the key.
  Constants::ClearAll();
  WalkIn(Walker("Second", true));
  Input::TapKey(KeyCode::Q);
  mission.Frames(2);
  EXPECT_FALSE(Constants::isDefendBaseMode);
  EXPECT_FALSE(Constants::isPlayerWin);
}

// The death is reported after the base exists and before the intruder arrives, so the base must
// remember it and leave both flags alone.
TEST_F(BaseYard, AMissionLostByThePlayersDeathStaysLost) {
  CharacterEvents::ReportPlayerDied();
  WalkIn(Walker("Intruder", true));
  EXPECT_FALSE(Constants::isDefendBaseMode);
  EXPECT_FALSE(Constants::isPlayerWin);
}

// Leaving a lost mission through the pause keeps its flags into the next one.
TEST_F(BaseYard, FlagsLeftByAnEarlierMissionDoNotStopThisOne) {
  // Only the shared flags say lost here; no death is reported in this mission. The base must go by
  // what happened in its own mission, so the intruder still ends it as won.
  Constants::LevelFail();
  WalkIn(Walker("Intruder", true));
  EXPECT_TRUE(Constants::isDefendBaseMode);
  EXPECT_TRUE(Constants::isPlayerWin);
}

}  // namespace
}  // namespace torvu
