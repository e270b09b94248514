#include "engine/anim/figure.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Figure) {}

namespace {
// Faster than this over one frame is a jump to a new place, not a pace.
constexpr float kFastestPace = 25;
}  // namespace

void Figure::Awake() {
  motion_ = FigureMotion(rig);
  animator_ = gameObject()->GetComponent<Animator>();
  signals.grip = holding;
}

const std::vector<FigurePart>& Figure::body() {
  if (!built_) {
    body_ = BuildFigureBody(rig, look);
    built_ = true;
  }
  return body_;
}

void Figure::MeasureSpeed(float seconds) {
  Vector3 here = transform().position();
  if (measured_ && seconds > 0) {
    Vector3 moved = here - lastPosition_;
    moved.y = 0;
    float pace = moved.magnitude() / seconds;
    if (pace > kFastestPace) pace = 0;
    // Physics steps and frames do not line up; smoothing keeps the gait from flickering.
    speed_ += (pace - speed_) * std::min(1.0f, seconds * 10);
  }
  lastPosition_ = here;
  measured_ = true;
}

void Figure::ReadAnimator(FigureSignals& s) const {
  const Animator* animator = animator_.get();
  if (!animator) return;
  const std::string& state = animator->currentState();
  if (state == "Death") s.dead = true;
  if (state == "Crawl") s.crouching = true;
  if (animator->GetBool("IsBowEquiped")) {
    s.grip = Grip::Bow;
    s.aiming = true;
  }
}

void Figure::Update() {
  const float seconds = Time::deltaTime();
  MeasureSpeed(seconds);
  FigureSignals s = signals;
  s.speed = speed_;
  ReadAnimator(s);
  motion_.Step(seconds, s);
}

void Figure::VisitFields(FieldVisitor& v) {
  v.Field("rig", rig);
  look.VisitFields(v);
  v.Field("holding", holding);
  v.Field("shambling", shambling);
  v.Field("hand", hand);
  v.Field("standIns", standIns);
  v.Field("clothesFrom", clothesFrom);
  if (!built_) return;
  body_.clear();
  built_ = false;  // a changed look is built again
}

}  // namespace torvu
