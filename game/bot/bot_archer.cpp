/*
 * Aims the bot's bow at a foe by swiping the view, and remembers which foes its arrows fail to
 * reach. Aim works out a launch that leads the moving foe, compares it with where the bow points
 * and sends a drag to the fingers; on the next call LearnFromLastDrag measures how far that drag
 * turned the view. WatchArrows ties a new arrow to the foe given at that time and reports its end
 * to Landed, which sets the times LandsWide checks.
 */
#include "game/bot/bot_archer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/bot/bot_fingers.h"
#include "game/bot/bot_route.h"
#include "game/bot/mission_view.h"
#include "packages/character/arrow.h"
#include "packages/character/shooter.h"

namespace torvu {

namespace {

constexpr float kDegrees = 57.2957795f;
// Until an arrow in flight shows how arrows fall here, they are taken to fall as things do.
constexpr float kFirstGuessOfFall = 9.81f;
// The most the view finger slides in one frame, in canvas units: a quick swipe, not a jump.
constexpr float kLongestSwipe = 160;
constexpr float kBodyHalfWidth = 0.22f;  // metres either side of the aim that still hit
constexpr int kWideBeforeMoving = 2;     // arrows in a row that miss before the shot counts as blocked
constexpr double kWideSeconds = 6;       // and for how long it does

float Yaw(Vector3 v) { return std::atan2(v.x, v.z) * kDegrees; }
float Elevation(Vector3 v) { return std::asin(Clamp(v.normalized().y, -1.0f, 1.0f)) * kDegrees; }

// Brings a difference of two yaws to the short way round: from 170 to -170 is -340, which becomes
// 20.
float WrapDegrees(float angle) {
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  return angle;
}

bool IsWithin(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

Vector3 Hand(const MissionView& view) {
  return view.player->transform().position() + Vector3::up() * view.shooter->releaseHeight;
}

}  // namespace

std::optional<Launch> LaunchTowards(Vector3 from, Vector3 to, float speed, float gravity) {
  const Vector3 offset = to - from;
  const float across = FlatDistance(from, to), rise = offset.y;
  if (across < 1e-3f || speed <= 0) return std::nullopt;
  const Vector3 flat = Vector3{offset.x, 0, offset.z} / across;
  const float v2 = speed * speed;
  if (gravity <= 0) {
    const Vector3 straight = offset.normalized();
    return Launch{straight, offset.magnitude() / speed};
  }
  // Of the two arcs that reach `to`, the minus sign below picks the flatter and quicker one. At
  // speed 20, gravity 10 and 20 m on the level, `under` is 160000 - 40000 = 120000, its root about
  // 346.4, and the angle atan(53.6 / 200), about 15 degrees.
  const float under = v2 * v2 - gravity * (gravity * across * across + 2 * rise * v2);
  // Out of reach at this speed: with the same numbers, anything past 40 m on the level.
  if (under < 0) return std::nullopt;
  const float angle = std::atan((v2 - std::sqrt(under)) / (gravity * across));
  const Vector3 direction = flat * std::cos(angle) + Vector3::up() * std::sin(angle);
  return Launch{direction, across / (speed * std::cos(angle))};
}

float BotArcher::ArrowFall(const MissionView& view) const {
  for (Arrow* arrow : Engine::Get().world().FindObjectsOfType<Arrow>())
    if (arrow->shooter.get() == view.player) return arrow->gravity;
  return kFirstGuessOfFall;
}

// Tests the straight line to the body, not the arrow's curve. Hits on the player's own colliders
// are skipped, and the first other hit in the list decides.
bool BotArcher::ClearShot(const MissionView& view, const Foe& foe) {
  const Vector3 from = Hand(view);
  const Vector3 way = foe.body - from;
  for (const RaycastHit& hit :
       Physics::RaycastAll(from, way.normalized(), way.magnitude(), Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
    const Transform* struck = &hit.collider->gameObject()->transform();
    if (IsWithin(struck, &view.player->transform())) continue;
    return IsWithin(struck, &foe.object->transform());
  }
  return true;
}

void BotArcher::WatchArrows(const MissionView& view, const Foe* foe, double now) {
  for (Arrow* arrow : Engine::Get().world().FindObjectsOfType<Arrow>()) {
    if (arrow->shooter.get() != view.player || !arrow->flying()) continue;
    const int id = arrow->GetInstanceID();
    if (std::find(watched_.begin(), watched_.end(), id) != watched_.end()) continue;
    // Noted even with no foe given, so that the arrow is not tied to a later target.
    watched_.push_back(id);
    if (foe) flights_.push_back({Ref<Arrow>(arrow), foe->object->GetInstanceID()});
  }
  std::erase_if(flights_, [&](const Flight& flight) {
    Arrow* arrow = flight.arrow.get();
    if (arrow && arrow->flying()) return false;
    // Gone without landing (flown off, or with what it struck) or stuck in something.
    const Transform* struck = arrow ? arrow->transform().parent() : nullptr;
    // Stays false when the arrow has no parent or the foe has left view.foes, so both count as
    // wide.
    bool onTarget = false;
    for (const Foe& candidate : view.foes)
      if (candidate.object->GetInstanceID() == flight.foe && struck)
        onTarget = IsWithin(struck, &candidate.object->transform());
    Landed(flight.foe, onTarget, now);
    return true;
  });
  if (watched_.size() > 64) watched_.erase(watched_.begin(), watched_.begin() + 32);
}

void BotArcher::Landed(int foe, bool onTarget, double now) {
  int& wide = wideInARow_[foe];
  wide = onTarget ? 0 : wide + 1;
  if (wide < kWideBeforeMoving) return;
  // The count starts afresh, so renewing the block takes two more wide arrows. Two in a row, the
  // second at time 10, block the foe until 16.
  wide = 0;
  wideUntil_[foe] = now + kWideSeconds;
}

bool BotArcher::LandsWide(const Foe& foe, double now) const {
  auto until = wideUntil_.find(foe.object->GetInstanceID());
  return until != wideUntil_.end() && now < until->second;
}

void BotArcher::LearnFromLastDrag(Vector3 viewForward) {
  // Dividing by a tiny drag would magnify any small turn into a wild ratio.
  if (dragged_ && std::fabs(lastDrag_.x) > 2) {
    const float turned = WrapDegrees(Yaw(viewForward) - Yaw(lastViewForward_));
    const float seen = turned / lastDrag_.x;
    // A turn against the drag, or none, teaches nothing. Otherwise old and new count half each:
    // 0.10 held and 20 degrees seen for 100 units give 0.15.
    if (seen > 0) degreesPerUnit_ = Clamp(0.5f * degreesPerUnit_ + 0.5f * seen, 0.002f, 5.0f);
  }
  lastViewForward_ = viewForward;
  dragged_ = false;
}

bool BotArcher::Aim(const MissionView& view, const Foe& foe, Vector3 velocity, BotFingers& fingers) {
  Camera* camera = Camera::main();
  if (!camera || !view.shooter) return false;
  LearnFromLastDrag(camera->transform().forward());
  const Vector3 from = Hand(view);
  const float fall = ArrowFall(view);
  // Where the foe will be when the arrow gets there, worked out twice over.
  Vector3 target = foe.body;
  std::optional<Launch> launch;
  // The first pass aims at where the foe is now, each later one at where it would be after the
  // previous pass's flight time.
  for (int pass = 0; pass < 3; ++pass) {
    launch = LaunchTowards(from, target, view.shooter->arrowSpeed, fall);
    if (!launch) return false;
    target = foe.body + velocity * launch->seconds;
  }
  const Vector3 bow = view.shooter->AimDirection();
  const float yawOff = WrapDegrees(Yaw(launch->direction) - Yaw(bow));
  const float riseOff = Elevation(launch->direction) - Elevation(bow);
  // Across the screen turns the view round; down the screen tips it down.
  Vector2 drag{yawOff / degreesPerUnit_, -riseOff / degreesPerUnit_};
  // A wide turn is spread over several frames: 30 degrees at 0.1 per unit asks for 300 units and
  // gets 160.
  drag.x = Clamp(drag.x, -kLongestSwipe, kLongestSwipe);
  drag.y = Clamp(drag.y, -kLongestSwipe, kLongestSwipe);
  if (std::fabs(drag.x) >= 0.05f || std::fabs(drag.y) >= 0.05f) {
    fingers.Look(drag);
    lastDrag_ = drag;
    dragged_ = true;
  }
  const float distance = Vector3::Distance(from, target);
  // Half a body's width seen as an angle: about 1.26 degrees at 10 m, and not below 0.15 however
  // far.
  const float tolerance = std::max(0.15f, std::atan(kBodyHalfWidth / std::max(distance, 1.0f)) * kDegrees);
  return std::fabs(yawOff) < tolerance && std::fabs(riseOff) < tolerance;
}

}  // namespace torvu
