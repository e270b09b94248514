#include "game/bot/bot_fingers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {

constexpr int kMostFingers = 10;  // the pointer ids the interface tells apart

// Where the view finger goes down: open ground above the controls, tried in turn.
constexpr Vector2 kLookSpots[] = {{960, 300}, {760, 260}, {1160, 260}, {960, 480}, {600, 420}, {1320, 420}};
// How far the view finger slides from where it went down before it lifts and starts again.
constexpr float kLookSlide = 320;

// A finger's place in the touch layer, whose y grows upwards.
Vector2 TouchPlace(Vector2 canvas) { return {canvas.x, -canvas.y}; }

}  // namespace

BotFingers::BotFingers(Engine& engine) : ui_(engine.Use<UiEvents>()) {
  // Three fingers the script's own pointers leave free.
  int fingers[3];
  int found = 0;
  for (int id = 0; id < kMostFingers && found < 3; ++id)
    if (!ui_.IsDown(id)) fingers[found++] = id;
  if (found == 3) {
    stickFinger_ = fingers[0];
    buttonFinger_ = fingers[1];
    lookFinger_ = fingers[2];
  }
}

BotFingers::~BotFingers() { LiftAll(); }

bool BotFingers::Reachable(GameObject* control) const {
  return control && ui_.WhyNotPressable(control).empty();
}

void BotFingers::PushStick(GameObject* stick, Vector2 push, float reach) {
  if (stick_.get() != stick || !ui_.IsDown(stickFinger_) || ui_.pressed(stickFinger_) != stick) {
    LetGoOfStick();
    if (!Reachable(stick)) return;
    stickDown_ = UiLayout::RectOf(stick).center();
    if (ui_.PointerDown(stickDown_.x, stickDown_.y, stickFinger_) != stick) {
      ui_.PointerUp(stickDown_.x, stickDown_.y, stickFinger_);
      return;
    }
    stick_ = stick;
  }
  const float length = std::sqrt(push.x * push.x + push.y * push.y);
  if (length > 1) push = push * (1 / length);
  // Canvas y grows downwards; forward on the stick is up the screen.
  ui_.PointerMove(stickDown_.x + push.x * reach, stickDown_.y - push.y * reach, stickFinger_);
}

void BotFingers::LetGoOfStick() {
  if (ui_.IsDown(stickFinger_)) {
    const Vector2 at = ui_.LastPosition(stickFinger_);
    ui_.PointerUp(at.x, at.y, stickFinger_);
  }
  stick_.reset();
}

bool BotFingers::holdsStick() const { return stick_ && ui_.IsDown(stickFinger_); }

bool BotFingers::Tap(GameObject* control) {
  Lift();
  if (!Reachable(control)) return false;
  const Vector2 at = UiLayout::RectOf(control).center();
  ui_.PointerDown(at.x, at.y, buttonFinger_);
  ui_.PointerUp(at.x, at.y, buttonFinger_);
  return true;
}

bool BotFingers::Hold(GameObject* control) {
  if (held_.get() == control && ui_.IsDown(buttonFinger_)) return true;
  Lift();
  if (!Reachable(control)) return false;
  const Vector2 at = UiLayout::RectOf(control).center();
  ui_.PointerDown(at.x, at.y, buttonFinger_);
  held_ = control;
  return true;
}

void BotFingers::Lift() {
  if (ui_.IsDown(buttonFinger_)) {
    const Vector2 at = ui_.LastPosition(buttonFinger_);
    ui_.PointerUp(at.x, at.y, buttonFinger_);
  }
  held_.reset();
}

bool BotFingers::StartLooking() {
  for (Vector2 spot : kLookSpots) {
    if (UiEvents::PointerTarget(ui_.HitTest(spot))) continue;
    ui_.PointerDown(spot.x, spot.y, lookFinger_);
    touch_.TouchDown(lookFinger_, TouchPlace(spot));
    lookAt_ = lookStart_ = spot;
    looking_ = true;
    return true;
  }
  return false;
}

void BotFingers::Look(Vector2 canvasUnits) {
  if (canvasUnits.x == 0 && canvasUnits.y == 0) return;
  // A long turn is several swipes: the finger lifts before it slides too far and goes down again.
  const Vector2 next = lookAt_ + canvasUnits;
  if (looking_ && (std::fabs(next.x - lookStart_.x) > kLookSlide || std::fabs(next.y - lookStart_.y) > kLookSlide))
    StopLooking();
  if (!looking_ && !StartLooking()) return;
  lookAt_ = lookAt_ + canvasUnits;
  ui_.PointerMove(lookAt_.x, lookAt_.y, lookFinger_);
  touch_.TouchMove(lookFinger_, TouchPlace(lookAt_));
}

void BotFingers::StopLooking() {
  if (!looking_) return;
  ui_.PointerUp(lookAt_.x, lookAt_.y, lookFinger_);
  touch_.TouchUp(lookFinger_);
  looking_ = false;
}

void BotFingers::LiftAll() {
  LetGoOfStick();
  Lift();
  StopLooking();
}

}  // namespace torvu
