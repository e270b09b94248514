#include "game/bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/click_operations.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/ladder.h"
#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"
#include "packages/horse/horse.h"

namespace torvu {

namespace {

constexpr float kDegrees = 57.2957795f;

// A tapped panel button is given this long to take its panel away before it is tapped again.
constexpr double kPanelWait = 1.5;
constexpr double kButtonWait = 0.4;    // between taps of one of the play buttons
constexpr float kHealBelow = 0.4f;     // share of full health that sends for a kit
constexpr float kBowFrom = 9;          // metres: a foe farther than this is shot at when a bow is to hand
constexpr float kBowUntil = 5;         // and one nearer is met with a blade
constexpr float kBowRange = 90;        // metres: beyond it the archer walks nearer
constexpr float kCloseFoe = 5;         // metres: near enough to fight on the way to a flag
constexpr double kStuckSeconds = 1.5;  // pushing this long without making way means something is in the way
constexpr float kMadeWay = 0.4f;       // metres
constexpr double kSidestepSeconds = 0.7;
constexpr float kSidestepDegrees = 70;
constexpr float kStepUp = 1;  // metres: a goal higher than this above the bot needs more than walking
constexpr float kEdgeMargin = 1.5f;        // metres from the edge of a zone it must stay in
constexpr float kRiddenEdgeMargin = 4;     // a galloping horse needs room to turn
constexpr float kTurnBackIn = 0.3f;        // how hard it steers back in from the edge
constexpr float kRoomToFace = 0.6f;        // metres beyond a foe's body a rider needs to turn to it
constexpr float kFacing = 40;              // degrees off a foe a strike is tried at, on foot
constexpr float kRiderFacing = 50;         // and from the saddle, where the horse turns slowly

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

Vector3 Turned(Vector3 v, float degrees) {
  return Quaternion::AngleAxis(degrees, Vector3::up()) * v;
}

// How good a blade is in a fight: its damage over the time it takes to recover, and how far it reaches.
float BladeWorth(const WeaponItem& item) {
  return item.recovery > 0 ? item.damage / item.recovery * (item.reach + 0.5f) : 0;
}

const WeaponItem* ItemNamed(const ItemManager& items, const std::string& name) {
  for (const WeaponItem& item : items.items)
    if (item.name == name) return &item;
  return nullptr;
}

std::string InHand(const ItemManager* items) {
  const WeaponItem* weapon = items ? items->weaponInHand() : nullptr;
  return weapon ? weapon->name : "UnArmed";
}

bool IsBow(const ItemManager* items, const std::string& name) {
  if (!items) return false;
  const WeaponItem* item = ItemNamed(*items, name);
  return item && item->kind == ItemKind::Bow;
}

}  // namespace

BotPlayer::BotPlayer(Engine& engine) : engine_(engine), fingers_(engine) {}

bool BotPlayer::TapOnce(GameObject* control, double wait) {
  if (!control) return false;
  auto last = tappedAt_.find(control->GetInstanceID());
  if (last != tappedAt_.end() && now_ - last->second < wait) return false;
  if (!fingers_.Tap(control)) return false;
  tappedAt_[control->GetInstanceID()] = now_;
  return true;
}

void BotPlayer::Step() {
  now_ = engine_.time().time;
  controls_ = ReadOnScreenControls(engine_);
  if (controls_.resultScreen) return Stop();
  if (!started_ && controls_.playing) {  // a mission already under way is played on from here
    started_ = true;
    startedAt_ = now_;
  }
  if (PressGoOn() || !started_) return;
  view_ = ReadMissionView(engine_.world());
  TrackFoes();
  if (!view_.player || (view_.health && view_.health->IsDead())) return Stop();
  if (StandUp() || Heal()) return;
  const Foe* foe = ChooseFoe();
  archer_.WatchArrows(view_, foe, now_);
  if (const std::optional<Vector3> goal = NearestGoal(); goal && (!foe || !InTheWay(*foe))) {
    fingers_.StopLooking();
    return GoTo(*goal);
  }
  if (Mount()) return;
  if (foe) return Fight(*foe);
  Rest();
}

// A foe near enough to fight on the way to a goal: close by, on the same
// floor (one on the ground below a roof is no threat to whoever is on it).
bool BotPlayer::InTheWay(const Foe& foe) const {
  const Vector3 feet = view_.feet();
  return FlatDistance(foe.feet, feet) <= kCloseFoe && std::fabs(foe.feet.y - feet.y) < kStepUp;
}

// The nearest of the places the mission is won by reaching: a flag, a zone that wins when walked into.
std::optional<Vector3> BotPlayer::NearestGoal() const {
  const Vector3 feet = view_.feet();
  std::optional<Vector3> nearest;
  for (const std::vector<Vector3>* places : {&view_.flags, &view_.winningZones})
    for (Vector3 place : *places)
      if (!nearest || FlatDistance(place, feet) < FlatDistance(*nearest, feet)) nearest = place;
  return nearest;
}

// One tap a frame on whatever holds the mission up: play, a panel's OK.
bool BotPlayer::PressGoOn() {
  for (GameObject* button : controls_.goOn) {
    const bool play = ClickCalls(*button, "LevelObjectiveMenuManager.OnClick_PlayButton", std::nullopt);
    if (!TapOnce(button, play ? kButtonWait : kPanelWait)) continue;
    if (play && !started_) {
      started_ = true;
      startedAt_ = now_;
    }
    return true;
  }
  return false;
}

// The tutorial leaves the player crouched; a crouch is slow.
bool BotPlayer::StandUp() {
  if (!view_.motor || !view_.motor->isCrouching() || !controls_.crouch) return false;
  return TapOnce(controls_.crouch, kButtonWait);
}

bool BotPlayer::Heal() {
  if (view_.healthShare() >= kHealBelow || !controls_.healthKit || !controls_.kitsLeft) return false;
  return TapOnce(controls_.healthKit, kPanelWait);
}

// The foe locked on to, while it stands near; else the nearest.
const Foe* BotPlayer::ChooseFoe() const {
  const Vector3 feet = view_.feet();
  if (view_.lockOn)
    if (const Foe* locked = view_.FoeOf(view_.lockOn->target()); locked && FlatDistance(locked->feet, feet) < 4)
      return locked;
  const Foe* nearest = nullptr;
  for (const Foe& foe : view_.foes)
    if (!nearest || FlatDistance(foe.feet, feet) < FlatDistance(nearest->feet, feet)) nearest = &foe;
  return nearest;
}

void BotPlayer::TrackFoes() {
  const double dt = engine_.time().deltaTime;
  std::map<int, Track> seen;
  for (const Foe& foe : view_.foes) {
    const int id = foe.object->GetInstanceID();
    Track track{foe.feet, {}};
    if (auto known = tracks_.find(id); known != tracks_.end() && dt > 0) {
      const Vector3 now = (foe.feet - known->second.last) / static_cast<float>(dt);
      track.velocity = known->second.velocity * 0.6f + now * 0.4f;
    }
    seen[id] = track;
  }
  tracks_ = std::move(seen);
}

Vector3 BotPlayer::VelocityOf(const Foe& foe) const {
  auto known = tracks_.find(foe.object->GetInstanceID());
  return known == tracks_.end() ? Vector3{} : known->second.velocity;
}

void BotPlayer::Fight(const Foe& foe) {
  const float distance = FlatDistance(foe.feet, view_.feet());
  if (ChooseWeapon(foe, distance)) return;
  if (IsBow(view_.items, InHand(view_.items))) return Shoot(foe, distance);
  fingers_.StopLooking();
  Strike(foe, distance);
}

// A bow for a foe afar, the best blade for one near; one tap when the hand must change.
bool BotPlayer::ChooseWeapon(const Foe& foe, float distance) {
  if (!view_.items) return false;
  const std::string inHand = InHand(view_.items);
  const bool bowInHand = IsBow(view_.items, inHand);
  std::string bow, blade;
  float bestBlade = -1;
  auto consider = [&](const std::string& name) {
    if (IsBow(view_.items, name)) {
      bow = name;
      return;
    }
    const WeaponItem* item = ItemNamed(*view_.items, name);
    const float worth = item ? BladeWorth(*item) : 0;
    if (worth > bestBlade) {
      bestBlade = worth;
      blade = name;
    }
  };
  consider(inHand);
  for (const WeaponButton& button : controls_.weapons) consider(button.weapon);
  const bool canWalk = controls_.stick != nullptr;
  const bool clear = ClearShot(foe);
  bool wantBow = !bow.empty() && (blade.empty() || bestBlade <= 0 ||
                                  (clear && distance > (bowInHand ? kBowUntil : kBowFrom)) ||
                                  (!canWalk && !InStrikeReach(foe)));
  const std::string& wanted = wantBow ? bow : blade;
  if (wanted.empty() || wanted == inHand) return false;
  const WeaponButton* button = controls_.Weapon(wanted);
  if (!button || !button->interactable) return false;
  return TapOnce(button->object, kButtonWait);
}

// Nothing in the way, and the last arrows did not land wide of it from about here.
bool BotPlayer::ClearShot(const Foe& foe) const {
  return BotArcher::ClearShot(view_, foe) && !archer_.LandsWide(foe, now_);
}

void BotPlayer::Shoot(const Foe& foe, float distance) {
  const bool clear = ClearShot(foe);
  if (controls_.stick && (!clear || distance > kBowRange)) GoTo(foe.feet);
  else Rest();
  if (!archer_.Aim(view_, foe, VelocityOf(foe), fingers_) || !clear || !controls_.attack) return;
  const float reload = view_.shooter ? view_.shooter->reloadTime : 1;
  if (now_ - lastLoose_ < reload + 0.05) return;
  if (fingers_.Tap(controls_.attack)) lastLoose_ = now_;
}

void BotPlayer::Strike(const Foe& foe, float distance) {
  LockOnto(foe, distance);
  const bool inReach = InStrikeReach(foe);
  const bool lockedOn = view_.lockOn && view_.lockOn->target() == foe.object;
  const Vector3 toward = Flat(foe.feet - view_.feet());
  if (!inReach) GoTo(foe.feet);
  else if (view_.riding) RideRound(foe);
  else if (lockedOn || Facing(foe.feet, 20)) Rest();
  else Push(toward, 0.15f);
  if (!inReach || !controls_.attack || !view_.melee || view_.melee->isRecovering()) return;
  if (Facing(foe.feet, view_.riding ? kRiderFacing : kFacing)) fingers_.Tap(controls_.attack);
}

void BotPlayer::LockOnto(const Foe& foe, float distance) {
  if (!controls_.lockOn || !view_.lockOn || view_.riding) return;
  if (view_.lockOn->target() == foe.object || distance > view_.lockOn->range * 0.6f) return;
  TapOnce(controls_.lockOn, kPanelWait);
}

// Whether a strike now would land on the foe: one of its parts within the
// blade's reach of the chest, in front.
bool BotPlayer::InStrikeReach(const Foe& foe) const {
  if (!view_.melee || !view_.items) return false;
  const WeaponItem* weapon = view_.items->weaponInHand();
  const float reach = (weapon ? weapon->reach : view_.melee->unarmedReach) * 0.92f;
  const Vector3 chest = view_.feet() + Vector3::up() * view_.melee->strikeHeight;
  for (Collider* part : Physics::OverlapSphere(chest, reach, view_.melee->targetMask, QueryTriggerInteraction::Ignore))
    for (const Transform* t = &part->gameObject()->transform(); t; t = t->parent())
      if (t == &foe.object->transform()) return true;
  return false;
}

bool BotPlayer::Facing(Vector3 point, float withinDegrees) const {
  const Vector3 toward = Flat(point - view_.feet()).normalized();
  const Vector3 facing = Flat(view_.player->transform().forward()).normalized();
  if (toward.sqrMagnitude() < 1e-6f) return true;
  return std::acos(Clamp(Vector3::Dot(toward, facing), -1.0f, 1.0f)) * kDegrees <= withinDegrees;
}

void BotPlayer::GoTo(Vector3 goal) {
  const Vector3 feet = view_.feet();
  const Vector3 next = route_.Next(feet, goal, now_);
  if (Climb(goal)) return;
  // The way across the ground is a walker's: a swimmer makes straight for the goal.
  const bool swimming = view_.motor && view_.motor->isSwimming();
  Push(Flat((swimming ? goal : next) - feet), 1);
}

// A goal above that the ground does not lead to: the bot goes to the foot of
// a ladder that reaches it, takes hold with the use button and climbs.
bool BotPlayer::Climb(Vector3 goal) {
  CharacterMotor* motor = view_.motor;
  if (!motor) return false;
  const Vector3 feet = view_.feet();
  if (motor->isClimbing()) {
    const Ladder* held = motor->ladderInReach();
    if (!held) return false;
    Push(-held->outward(), 1);  // towards the wall is up
    return true;
  }
  if (route_.Reaches() || goal.y < feet.y + kStepUp) return false;
  const Ladder* ladder = LadderUpTo(goal);
  if (!ladder) return false;
  if (motor->ladderInReach() == ladder && controls_.use) {
    Rest();
    TapOnce(controls_.use, kButtonWait);
    return true;
  }
  const Vector3 foot = ladder->ClimbPoint(feet.y);
  Push(Flat(toLadder_.Next(feet, foot, now_) - feet), 1);
  return true;
}

// The nearest ladder whose top is above the bot and about as high as the goal.
const Ladder* BotPlayer::LadderUpTo(Vector3 goal) const {
  const Vector3 feet = view_.feet();
  const Ladder* nearest = nullptr;
  for (const Ladder* ladder : view_.ladders) {
    const Vector3 foot = ladder->ClimbPoint(feet.y);
    if (ladder->topHeight() < goal.y - kStepUp || ladder->topHeight() < feet.y + kStepUp) continue;
    if (!nearest || FlatDistance(foot, feet) < FlatDistance(nearest->ClimbPoint(feet.y), feet)) nearest = ladder;
  }
  return nearest;
}

// A mounted level is ridden: the bot walks to a free horse and gets on it
// with the use button, when one is shown.
bool BotPlayer::Mount() {
  if (!view_.mountedLevel || view_.riding || view_.freeHorses.empty() || !controls_.use) return false;
  const Vector3 feet = view_.feet();
  const Horse* nearest = *std::min_element(view_.freeHorses.begin(), view_.freeHorses.end(), [feet](Horse* a, Horse* b) {
    return FlatDistance(a->transform().position(), feet) < FlatDistance(b->transform().position(), feet);
  });
  const Vector3 at = nearest->transform().position();
  if (FlatDistance(at, feet) > nearest->mountDistance * 0.8f) {
    if (!controls_.stick) return false;
    GoTo(at);
    return true;
  }
  Rest();
  TapOnce(controls_.use, kPanelWait);
  return true;
}

// The stick pushed so that the player goes `direction` in the world: on foot
// the stick is read against the view, on horseback it steers the horse.
void BotPlayer::Push(Vector3 direction, float amount) {
  if (!controls_.stick || direction.sqrMagnitude() < 1e-8f) return Rest();
  direction = KeptInside(Unstuck(direction.normalized(), amount));
  if (direction.sqrMagnitude() < 1e-8f) return Rest();
  if (view_.riding) return Ride(direction, amount);
  Camera* camera = Camera::main();
  Vector3 forward = camera ? Flat(camera->transform().forward()).normalized() : Vector3::forward();
  if (forward.sqrMagnitude() < 1e-6f) forward = Vector3::forward();
  const Vector3 right = Vector3::Cross(Vector3::up(), forward);
  const Vector2 push{Vector3::Dot(direction, right) * amount, Vector3::Dot(direction, forward) * amount};
  fingers_.PushStick(controls_.stick, push, controls_.stickReach);
}

// Near the edge of a zone it must not leave, the bot goes along the edge
// instead of over it, and turns back in when the way points straight out.
Vector3 BotPlayer::KeptInside(Vector3 direction) const {
  const float margin = view_.riding ? kRiddenEdgeMargin : kEdgeMargin;
  for (const GroundBox& zone : view_.mustStayIn) {
    const Vector3 at = zone.Local(view_.feet());
    Vector3 way = zone.turn.inverse() * direction;
    auto keepIn = [margin](float& along, float position, float half) {
      const bool outward = along * position > 0;
      if (outward && half - std::fabs(position) < margin) along = position > 0 ? -kTurnBackIn : kTurnBackIn;
    };
    keepIn(way.x, at.x, zone.halfSize.x);
    keepIn(way.z, at.z, zone.halfSize.z);
    way.y = 0;
    direction = zone.turn * way;
  }
  return Flat(direction);
}

// A foe under the horse's nose cannot be faced, however the horse turns:
// the rider rides on past it and comes round again.
void BotPlayer::RideRound(const Foe& foe) {
  const Vector3 toward = Flat(foe.feet - view_.feet());
  const Vector3 heading = Flat(view_.riding->transform().forward());
  if (toward.magnitude() < foe.radius + kRoomToFace && !Facing(foe.feet, kRiderFacing)) return Ride(heading, 0.6f);
  Ride(toward, 0.25f);
}

// A horse turns to the stick's side and gallops as far as it is pushed up.
void BotPlayer::Ride(Vector3 direction, float amount) {
  if (!controls_.stick) return;
  const Vector3 heading = Flat(view_.riding->transform().forward()).normalized();
  const Vector3 right = Vector3::Cross(Vector3::up(), heading);
  const Vector3 way = direction.normalized();
  const float off = std::atan2(Vector3::Dot(way, right), Vector3::Dot(way, heading)) * kDegrees;
  const float turn = Clamp(off / 30, -1.0f, 1.0f);
  const float pace = std::fabs(off) > 100 ? 0.2f : Clamp(std::cos(off / kDegrees) + 0.2f, 0.2f, 1.0f);
  fingers_.PushStick(controls_.stick, {turn, pace * amount}, controls_.stickReach);
}

void BotPlayer::Rest() {
  fingers_.LetGoOfStick();
  madeWayFrom_ = view_.feet();
  madeWayAt_ = now_;
}

// Pushing into something that does not give: a jump when there is one, and a step to the side.
Vector3 BotPlayer::Unstuck(Vector3 direction, float amount) {
  const Vector3 feet = view_.feet();
  if (amount < 0.9f || Vector3::Distance(feet, madeWayFrom_) > kMadeWay) {
    madeWayFrom_ = feet;
    madeWayAt_ = now_;
  } else if (now_ - madeWayAt_ > kStuckSeconds) {
    if (controls_.jump) TapOnce(controls_.jump, kPanelWait);
    sidestepUntil_ = now_ + kSidestepSeconds;
    sidestepSide_ = -sidestepSide_;
    madeWayAt_ = now_;
    route_.Forget();
  }
  return now_ < sidestepUntil_ ? Turned(direction, kSidestepDegrees * sidestepSide_) : direction;
}

}  // namespace torvu
