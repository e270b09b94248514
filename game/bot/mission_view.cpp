/*
 * Takes a snapshot of the level for the bot. ReadMissionView starts from an empty view and hands
 * it to one helper after another, each filling its own part. Zones go through ZoneBox, which
 * settles whether a zone counts, then BoxOf, and FootOf where a single point to walk to is enough.
 * Positions are copied while objects and components are held as plain pointers, so a view
 * describes the moment it was read and does not follow later movement.
 */
#include "game/bot/mission_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "game/level_tasks/dont_touch_this_object.h"
#include "game/level_tasks/level_second_task.h"
#include "game/level_tasks/level_task_controller.h"
#include "game/mission/level_manager.h"
#include "game/waves/damage_manager.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/damageable.h"
#include "packages/character/item_manager.h"
#include "packages/character/ladder.h"
#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"
#include "packages/horse/horse.h"

namespace torvu {

namespace {

// Standing: a character's health says so, a wave enemy's its own count.
bool Standing(GameObject* object) {
  if (!object->activeInHierarchy()) return false;
  // The wave count is asked first and settles the matter: an enemy with a DamageManager is never
  // judged by its damageable health. One already playing its death counts as down even with health
  // left.
  if (const auto* wave = object->GetComponent<DamageManager>()) return wave->currentHealth > 0 && !wave->deadAnimation;
  const IDamageable* health = FindDamageable(object);
  return health && !health->IsDead();
}

// The middle one, by height, of the body's solid parts: the chest of a
// character of one capsule, the trunk of one made of head, body and legs.
Vector3 BodyOf(const GameObject& object) {
  std::vector<Vector3> parts;
  for (const Collider* part : object.GetComponentsInChildren<Collider>())
    if (part->enabled() && !part->isTrigger) parts.push_back(part->transform().TransformPoint(part->center));
  // Without a solid part the aim falls back to one unit above the object's position.
  if (parts.empty()) return object.transform().position() + Vector3::up();
  std::sort(parts.begin(), parts.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; });
  // With three parts this is index 1, the middle one; with two it is also index 1, the higher.
  return parts[parts.size() / 2];
}

// Only a capsule on the object itself is measured; without one the result is the same 0.4 that Foe
// starts with. The wider of the two ground scales counts: radius 0.5 at scale (1, 2, 1.5) gives
// 0.75, the height scale playing no part.
float RadiusOf(const GameObject& object) {
  const auto* capsule = object.GetComponent<CapsuleCollider>();
  if (!capsule) return 0.4f;
  const Vector3 scale = object.transform().lossyScale();
  return capsule->radius * std::max(scale.x, scale.z);
}

// Without an active player everything here stays null or empty, the free horses and ladders
// included.
void SeePlayer(World& world, MissionView& view) {
  GameObject* player = GameObject::FindWithTag("Player");
  if (!player || !player->activeInHierarchy()) return;
  view.player = player;
  view.health = player->GetComponent<CharacterHealth>();
  view.motor = player->GetComponent<CharacterMotor>();
  view.items = player->GetComponent<ItemManager>();
  view.melee = player->GetComponent<MeleeAttack>();
  view.shooter = player->GetComponent<Shooter>();
  view.lockOn = player->GetComponent<LockOn>();
  view.riding = Horse::RiddenBy(*player);
  for (Horse* horse : world.FindObjectsOfType<Horse>())
    if (!horse->isMounted()) view.freeHorses.push_back(horse);
  view.ladders = world.FindObjectsOfType<Ladder>();
}

void SeeFoes(MissionView& view) {
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) {
    if (!Standing(enemy)) continue;
    view.foes.push_back({enemy, enemy->transform().position(), BodyOf(*enemy), RadiusOf(*enemy)});
  }
}

void SeeFlags(MissionView& view) {
  for (GameObject* flag : GameObject::FindGameObjectsWithTag("Flag"))
    if (flag->activeInHierarchy()) view.flags.push_back(flag->transform().position());
}

GroundBox BoxOf(const BoxCollider& box) {
  const Transform& frame = box.transform();
  const Vector3 scale = frame.lossyScale();
  // A mirrored object has a negative scale, and a negative half size would make Holds refuse every
  // point. Size 4 at scale -2 gives a half size of 4.
  const Vector3 half{std::fabs(box.size.x * scale.x) / 2, std::fabs(box.size.y * scale.y) / 2,
                     std::fabs(box.size.z * scale.z) / 2};
  return {frame.TransformPoint(box.center), frame.rotation(), half};
}

// Where a zone's box meets the ground below its middle.
Vector3 FootOf(const BoxCollider& box) {
  const GroundBox ground = BoxOf(box);
  // The step down follows the box's own axis, so for a tilted box the foot also shifts sideways.
  return ground.center - ground.turn * Vector3{0, ground.halfSize.y, 0};
}

// Gives the trigger box of a zone that is switched on, or null when the zone or its collider is
// off, or the box is solid or absent.
template <class Zone>
const BoxCollider* ZoneBox(const Zone& zone) {
  if (!zone.isActiveAndEnabled()) return nullptr;
  // The `template` word is needed because the object's type depends on Zone; without it the `<`
  // would be read as less-than.
  const auto* box = zone.gameObject()->template GetComponent<BoxCollider>();
  return box && box->enabled() && box->isTrigger ? box : nullptr;
}

// The zones that end the mission as won the moment the player walks in.
void SeeWinningZones(World& world, MissionView& view) {
  for (const LevelTaskController* zone : world.FindObjectsOfType<LevelTaskController>())
    if (const BoxCollider* box = ZoneBox(*zone); box && zone->levelTaskComplete) view.winningZones.push_back(FootOf(*box));
  for (const LevelSecondTask* zone : world.FindObjectsOfType<LevelSecondTask>())
    if (const BoxCollider* box = ZoneBox(*zone); box && zone->EndsTheMission()) view.winningZones.push_back(FootOf(*box));
}

void SeeBounds(World& world, MissionView& view) {
  // feet() gives the world's origin without a player, which would pick up zones that happen to lie
  // there.
  if (!view.player) return;
  for (const DontTouchThisObject* zone : world.FindObjectsOfType<DontTouchThisObject>())
    if (const BoxCollider* box = ZoneBox(*zone))
      if (GroundBox ground = BoxOf(*box); ground.Holds(view.feet())) view.mustStayIn.push_back(ground);
}

}  // namespace

bool GroundBox::Holds(Vector3 point) const {
  const Vector3 local = Local(point);
  // Edges count as inside, and height gets one extra unit up and down: with a half height of 1.5,
  // a point 2.5 above the centre still holds.
  return std::fabs(local.x) <= halfSize.x && std::fabs(local.z) <= halfSize.z && std::fabs(local.y) <= halfSize.y + 1;
}

Vector3 MissionView::feet() const { return player ? player->transform().position() : Vector3{}; }

float MissionView::healthShare() const {
  // Full health is reported when there is no health component or its maximum is not above zero,
  // which also keeps the division from zero.
  return health && health->maxHealth > 0 ? health->currentHealth / health->maxHealth : 1;
}

// The pointer leads into `foes`, so it lasts only while that vector is neither changed nor
// destroyed. Null means the object was not among the standing enemies when the view was read.
const Foe* MissionView::FoeOf(const GameObject* object) const {
  for (const Foe& foe : foes)
    if (foe.object == object) return &foe;
  return nullptr;
}

MissionView ReadMissionView(World& world) {
  MissionView view;
  // Should there be several level managers, the last one found is kept.
  for (const LevelManager* level : world.FindObjectsOfType<LevelManager>()) {
    view.level = level;
    view.mountedLevel = level->levelType == LevelType::WarriorWithHorse;
  }
  // The player has to be read before SeeBounds, which tests the zones against the player's feet.
  SeePlayer(world, view);
  SeeFoes(view);
  SeeFlags(view);
  SeeWinningZones(world, view);
  SeeBounds(world, view);
  return view;
}

}  // namespace torvu
