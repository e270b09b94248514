#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "engine/physics/raycast_hit.h"
#include "packages/character/third_person_camera.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

// A player at the origin facing +z with the camera behind it, and whatever
// a case puts round them.
class FollowCamera : public ::testing::Test {
 protected:
  FollowCamera() : player(world.MakePlayer({0, 0, 0}, false)) {
    camera = GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
    camera->target = player.object;
  }

  // A character as the game's templates make one: feet at its position, a capsule up from them.
  CharacterHealth* Character(const std::string& name, Vector3 feet, const std::string& tag) {
    GameObject* object = GameObject::Create(name);
    object->tag = tag;
    object->transform().localPosition = feet;
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    return object->AddComponent<CharacterHealth>();
  }
  static Vector3 Chest(const CharacterHealth* character) { return character->transform().position() + Vector3{0, 1.2f, 0}; }

  // What the camera circles: the head, or beside it over the shoulder.
  Vector3 Pivot() const {
    return Head() + Quaternion::Euler({0, camera->yaw, 0}) * Vector3::right() * camera->shoulder();
  }
  Vector3 Eye() const { return camera->transform().position(); }
  Vector3 Head() const { return player.position() + Vector3::up() * camera->pivotHeight; }

  // The first collider on the line from the camera to `point`, or null.
  GameObject* FirstSeen(Vector3 point) const {
    const Vector3 way = point - Eye();
    RaycastHit hit;
    if (!Physics::Raycast(Eye(), way.normalized(), &hit, way.magnitude() + 0.5f, Physics::AllLayers,
                          QueryTriggerInteraction::Ignore))
      return nullptr;
    return hit.collider->gameObject();
  }

  // Degrees between the camera's forward and the way to `point`.
  float OffCentre(Vector3 point) const {
    const Vector3 way = (point - Eye()).normalized();
    return std::acos(std::clamp(Vector3::Dot(way, camera->transform().forward()), -1.0f, 1.0f)) * 57.2958f;
  }

  CharacterWorld world;
  testing::Player player;
  ThirdPersonCamera* camera;
};

struct Crowd {
  const char* name;
  Vector3 companion;   // feet
  bool lockedEnemy;    // an enemy 1.5 m ahead, locked on: striking range
};

void PrintTo(const Crowd& crowd, std::ostream* os) { *os << crowd.name; }

class CameraPastCharacters : public FollowCamera, public ::testing::WithParamInterface<Crowd> {};

// The companion stands where the camera would: the camera keeps its distance
// (a character does not pull it in like a wall) but moves so that the
// player's head and the locked enemy are seen past the companion, and the
// companion is not in the camera's face.
TEST_P(CameraPastCharacters, KeepsThePlayerAndTheLockedEnemyInSight) {
  CharacterHealth* companion = Character("Companion", GetParam().companion, "Companion");
  CharacterHealth* enemy = GetParam().lockedEnemy ? Character("Enemy", {0, 0, 1.5f}, "Enemy") : nullptr;
  if (enemy) {
    ASSERT_TRUE(player.lockOn->TryLockOn());
  }
  world.Seconds(2);

  EXPECT_EQ(FirstSeen(Head()), player.object) << "the player's head is hidden";
  EXPECT_GT(Vector3::Distance(Eye(), Chest(companion)), camera->cameraRoom);
  if (Vector3::Distance(Eye(), Chest(companion)) < Vector3::Distance(Eye(), Head())) {
    EXPECT_GT(OffCentre(Chest(companion)), 30) << "nearer than the player, the companion fills the view";
  }
  EXPECT_NEAR(Vector3::Distance(Eye(), Pivot()), camera->distance, 0.05f) << "pulled in as if by a wall";
  if (enemy) {
    const Vector3 chest = Chest(enemy);
    EXPECT_EQ(FirstSeen(chest), enemy->gameObject()) << "the locked enemy is hidden";
    EXPECT_LT(OffCentre(chest), 25) << "the locked enemy is off to the side of the view";
  }
}

INSTANTIATE_TEST_SUITE_P(Crowds, CameraPastCharacters,
                         ::testing::Values(Crowd{"companion_behind", {0, 0, -2.5f}, false},
                                           Crowd{"companion_where_the_camera_stands", {0, 0, -4.2f}, false},
                                           Crowd{"companion_below_the_view_near_the_camera", {0.5f, 0, -3.2f}, false},
                                           Crowd{"companion_behind_enemy_locked", {0, 0, -2.5f}, true},
                                           Crowd{"companion_behind_the_shoulder_enemy_locked", {0.8f, 0, -2.5f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without anyone in the way the view stays the player's own: no dodge.
TEST_F(FollowCamera, WithNobodyInTheWayTheViewIsPlainlyBehind) {
  world.Seconds(1);
  EXPECT_EQ(camera->dodge(), (Vector2{0, 0}));
  EXPECT_NEAR(Vector3::Distance(Eye(), Head()), camera->distance, 1e-3);
  EXPECT_LT(Eye().z, -camera->distance + 0.5f);
}

// A wall behind the player pulls the camera in front of it: never hidden.
TEST_F(FollowCamera, AWallBehindPullsTheCameraInFrontOfIt) {
  world.Box("Wall", {0, 1.5f, -2}, {10, 3, 0.4f});
  world.Seconds(1);
  EXPECT_GT(Eye().z, -1.8f);
  EXPECT_EQ(FirstSeen(Head()), player.object);
}

// A locked enemy off to the side is turned to: the view comes round until
// the enemy is in front, beside the player rather than behind it.
TEST_F(FollowCamera, TurnsToALockedEnemyBesideThePlayer) {
  CharacterHealth* enemy = Character("Enemy", {3, 0, 3}, "Enemy");
  ASSERT_TRUE(player.lockOn->TryLockOn());
  world.Seconds(2);
  const Vector3 chest = Chest(enemy);
  EXPECT_LT(OffCentre(chest), 20);
  EXPECT_EQ(FirstSeen(chest), enemy->gameObject());
  EXPECT_NEAR(camera->shoulder(), camera->shoulderOffset, 1e-3);
}

// Aiming the bow, the view's centre is clear of the player's own figure and
// the arrow flies to the very point the centre shows.
TEST_F(FollowCamera, TheCrosshairIsWhereTheArrowGoes) {
  world.Box("Butt", {0, 1.5f, 20}, {20, 6, 1});
  player.shooter->alwaysAim = true;
  player.shooter->aimView = camera->gameObject();
  world.Seconds(1);
  RaycastHit centre;
  ASSERT_TRUE(Physics::Raycast(Eye(), camera->transform().forward(), &centre, 100, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_NE(centre.collider->gameObject(), player.object) << "the crosshair is on the player";
  const Vector3 hand = player.position() + Vector3::up() * player.shooter->releaseHeight;
  const Vector3 flight = player.shooter->AimDirection();
  EXPECT_LT(Vector3::Distance(hand + flight * Vector3::Distance(hand, centre.point), centre.point), 0.05f);
}

// The camera swings round a companion behind, but the stick keeps the
// player's own frame: pushed forward, the player walks straight on.
TEST(FollowCameraSteering, ASwingRoundACompanionDoesNotTurnTheStick) {
  CharacterWorld world;
  testing::Player player = world.MakePlayer();
  auto* camera = GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
  camera->target = player.object;
  player.input->view = camera->gameObject();
  GameObject* companion = GameObject::Create("Companion");
  companion->transform().localPosition = {0, 0, -2.5f};
  auto* capsule = companion->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  companion->AddComponent<CharacterHealth>();
  world.Seconds(1);
  ASSERT_NE(camera->dodge().y, 0) << "the case needs a swing";
  Input::SetAxis("Vertical", 1);
  world.Seconds(1);
  Input::SetAxis("Vertical", 0);
  EXPECT_NEAR(player.position().x, 0, 0.05f);
  EXPECT_GT(player.position().z, 1);
}

}  // namespace
}  // namespace torvu
