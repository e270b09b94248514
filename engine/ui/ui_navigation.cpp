#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {

Vector2 CentreOf(const Selectable* control) { return UiLayout::RectOf(control->gameObject()).center(); }

bool AnyGamepadButtonWentDown() {
  for (int key = static_cast<int>(KeyCode::PadA); key <= static_cast<int>(KeyCode::PadRightTrigger); ++key)
    if (Input::GetKeyDown(static_cast<KeyCode>(key))) return true;
  return false;
}

// -1, 0 or 1 for an axis pushed past the threshold.
float Step(float value) {
  if (value >= UiNavigation::kPushThreshold) return 1;
  if (value <= -UiNavigation::kPushThreshold) return -1;
  return 0;
}

// Nearer and straighter ahead scores higher; behind does not count.
float Score(Vector2 from, Vector2 to, Vector2 direction) {
  const Vector2 offset{to.x - from.x, to.y - from.y};
  const float ahead = offset.x * direction.x + offset.y * direction.y;
  const float distanceSquared = offset.x * offset.x + offset.y * offset.y;
  if (ahead <= 0 || distanceSquared <= 0) return 0;
  return ahead / distanceSquared;
}

}  // namespace

UiNavigation::UiNavigation(Engine& engine) : engine_(engine), events_(engine.Use<UiEvents>()) {}

UiNavigation::~UiNavigation() { Deselect(); }

bool UiNavigation::Usable(const Selectable* control) const {
  if (!control || !control->isActiveAndEnabled() || !control->navigable || !control->IsInteractable()) return false;
  return events_.WhyUnreachable(control->gameObject()).empty();
}

std::vector<Selectable*> UiNavigation::Candidates() const {
  std::vector<Selectable*> usable;
  for (Selectable* control : engine_.world().FindObjectsOfType<Selectable>())
    if (Usable(control)) usable.push_back(control);
  return usable;
}

void UiNavigation::Select(Selectable* control) {
  if (Selectable* previous = selected_.get(); previous && previous != control) previous->SetSelected(false);
  selected_ = control;
  if (control) control->SetSelected(true);
}

void UiNavigation::Deselect() {
  Select(nullptr);
  steering_ = false;
}

// Top to bottom, then left to right: where a reader starts.
void UiNavigation::SelectFirst() {
  std::vector<Selectable*> candidates = Candidates();
  auto first = std::min_element(candidates.begin(), candidates.end(), [](Selectable* a, Selectable* b) {
    const Vector2 ca = CentreOf(a), cb = CentreOf(b);
    return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
  });
  Select(first == candidates.end() ? nullptr : *first);
}

void UiNavigation::Move(Vector2 direction) {
  steering_ = true;
  Selectable* current = selected_.get();
  if (!Usable(current)) {
    SelectFirst();
    return;
  }
  if (direction.y == 0 && direction.x != 0 && current->OnNavigateSideways(direction.x > 0 ? 1 : -1)) return;
  const Vector2 from = CentreOf(current);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* candidate : Candidates()) {
    if (candidate == current) continue;
    const float score = Score(from, CentreOf(candidate), direction);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) Select(best);
}

bool UiNavigation::Submit() {
  steering_ = true;
  Selectable* current = selected_.get();
  if (!Usable(current)) {
    SelectFirst();
    return false;
  }
  if (dynamic_cast<Slider*>(current)) return false;  // a slider moves sideways; a press at its middle would jump it
  return events_.Click(current->gameObject());
}

// The arrows, the d-pad and a gamepad's move stick; not the letter keys nor an
// on-screen stick, which walk the player while a popup waits for a press.
Vector2 UiNavigation::PushedDirection() const {
  const Vector2 stick = Input::stick(Input::kMoveStick);
  float across = Step(stick.x);
  float down = -Step(stick.y);
  if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::PadLeft)) across = -1;
  if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::PadRight)) across = 1;
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::PadUp)) down = -1;
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::PadDown)) down = 1;
  // One way at a time: the vertical one when both are pushed.
  if (down != 0) return {0, down};
  return {across, 0};
}

void UiNavigation::FollowHeldDirection(Vector2 direction) {
  const double now = engine_.time().unscaledTime;
  const bool same = direction.x == heldDirection_.x && direction.y == heldDirection_.y;
  heldDirection_ = direction;
  if (direction.x == 0 && direction.y == 0) return;
  if (!same) {
    nextRepeat_ = now + kRepeatDelaySeconds;
    Move(direction);
  } else if (now >= nextRepeat_) {
    nextRepeat_ = now + kRepeatIntervalSeconds;
    Move(direction);
  }
}

void UiNavigation::OnFrameStart() {
  // Return ends an edit before this frame sees it as Submit: that press was the text's.
  const bool typing = events_.focused() != nullptr || typedLastFrame_;
  typedLastFrame_ = events_.focused() != nullptr;
  if (Input::cursorLocked()) {
    heldDirection_ = {};
    if (Selectable* current = selected_.get()) current->SetSelected(false);
    selected_.reset();
    return;
  }
  if (typing) {
    heldDirection_ = {};
    return;
  }
  if (AnyGamepadButtonWentDown()) steering_ = true;
  FollowHeldDirection(PushedDirection());
  if (Input::GetButtonDown("Submit")) Submit();
  if (steering_ && !Usable(selected_.get())) SelectFirst();
}

}  // namespace torvu
