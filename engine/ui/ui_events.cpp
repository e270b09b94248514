/*
 * Delivers presses, drags, releases and typed text to interface components. A point is resolved in
 * two steps: HitTest finds the topmost object that stops the pointer, then PointerTarget climbs
 * from it to the nearest object with a component that wants it. Each pointer id has its own state,
 * and the object pressed receives that pointer's moves and release wherever they happen. Typed
 * text goes to the one focused input field. Click checks that an object can be reached before it
 * plays a press and release through the same path.
 */
#include "engine/ui/ui_events.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {
bool WantsPointerNow(const Component& c) { return c.isActiveAndEnabled() && c.WantsPointer(); }

// An Image or Text stops the pointer through its raycastTarget flag, and a component that wants
// the pointer does so regardless. A button whose picture has the flag off can therefore still be
// hit.
bool IsRaycastTarget(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->raycastTarget) return true;
    if (c->WantsPointer()) return true;
  }
  return false;
}

// Appended, not "literal" + temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
std::string Quoted(const GameObject* object) { return std::string("'").append(World::PathOf(object)).append("'"); }
}  // namespace

UiEvents::UiEvents(Engine& engine) : layout_(engine.Use<UiLayout>()), world_(engine.world()) {}

GameObject* UiEvents::HitTest(Vector2 point) const {
  std::vector<UiDrawItem> items = layout_.Build();
  // Items are in draw order, so the last one containing the point is on top. The search ends at
  // the first raycast target even if it handles no presses: a plain picture blocks the button
  // behind it.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    GameObject* object = it->object.get();
    if (object && it->rect.Contains(point) && IsRaycastTarget(*object)) return object;
  }
  return nullptr;
}

// Starts at the hit object itself: a press on a button's label climbs to the button. Null when no
// ancestor wants the pointer.
GameObject* UiEvents::PointerTarget(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (!c->IsDestroyPending() && WantsPointerNow(*c)) return t->gameObject();
  return nullptr;
}

// Collects references before any hook runs, because a hook may change the object's components.
// Callers test each reference again just before using it.
std::vector<Ref<Component>> UiEvents::Receivers(GameObject* target) {
  std::vector<Ref<Component>> receivers;
  if (!target) return receivers;
  for (const auto& c : target->components())
    if (!c->IsDestroyPending() && WantsPointerNow(*c)) receivers.emplace_back(c.get());
  return receivers;
}

GameObject* UiEvents::PointerDown(float x, float y, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  // A press that never ended ends where it was.
  if (pointer.down) PointerUp(pointer.lastPosition.x, pointer.lastPosition.y, pointerId);
  Vector2 point{x, y};
  GameObject* hit = HitTest(point);
  GameObject* target = PointerTarget(hit);
  // Pressing anywhere outside the field being edited ends the edit before the new press is
  // delivered; pressing the field itself keeps it going.
  if (InputField* editing = focused_.get(); editing && editing->gameObject() != target) editing->EndEdit();
  // Recorded before the hooks run, so they see this pointer as down. It counts as down even when
  // the press met no target.
  pointer.down = true;
  pointer.pressed = target;
  pointer.pressPosition = pointer.lastPosition = point;
  PointerEvent event{point, {0, 0}, point, hit, false, pointerId};
  for (const auto& receiver : Receivers(target))
    if (Component* c = receiver.get()) world_.RunHook(c, "OnPointerDown", [c, &event] { c->OnPointerDown(event); });
  return target;
}

void UiEvents::PointerMove(float x, float y, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  Vector2 point{x, y};
  Vector2 delta = point - pointer.lastPosition;
  // Updated even with nothing pressed, so that a delta covers just the last step: from (10, 10) to
  // (13, 14) it is (3, 4).
  pointer.lastPosition = point;
  GameObject* target = pointer.pressed.get();
  if (!target) return;
  PointerEvent event{point, delta, pointer.pressPosition, HitTest(point), false, pointerId};
  for (const auto& receiver : Receivers(target))
    if (Component* c = receiver.get()) world_.RunHook(c, "OnDrag", [c, &event] { c->OnDrag(event); });
}

void UiEvents::PointerUp(float x, float y, int pointerId) {
  Pointer& pointer = pointers_[pointerId];
  Vector2 point{x, y};
  Vector2 delta = point - pointer.lastPosition;
  const Vector2 pressPosition = pointer.pressPosition;
  pointer.lastPosition = point;
  pointer.down = false;
  GameObject* target = pointer.pressed.get();
  // Cleared before the hooks run, so they already see the pointer as released.
  pointer.pressed.reset();
  if (!target) return;
  GameObject* hit = HitTest(point);
  // Compares targets, not hit objects: pressing a button's label and releasing on its picture
  // still counts as the same control.
  PointerEvent event{point, delta, pressPosition, hit, PointerTarget(hit) == target, pointerId};
  for (const auto& receiver : Receivers(target))
    if (Component* c = receiver.get()) world_.RunHook(c, "OnPointerUp", [c, &event] { c->OnPointerUp(event); });
}

// Null both for an unknown pointer and for a press that met no target; IsDown tells the two apart.
GameObject* UiEvents::pressed(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found == pointers_.end() ? nullptr : found->second.pressed.get();
}

bool UiEvents::IsDown(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found != pointers_.end() && found->second.down;
}

Vector2 UiEvents::LastPosition(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found == pointers_.end() ? Vector2{0, 0} : found->second.lastPosition;
}

// Reports the first obstacle found, or an empty string when a press at the object's centre would
// reach its control. Later tests rely on earlier ones, such as the canvas being there.
std::string UiEvents::WhyUnreachable(GameObject* object) const {
  if (!object || !object->IsAlive()) return "there is no such object";
  if (!object->activeInHierarchy() || object->IsDestroyPending()) return Quoted(object) + " is inactive";
  const Canvas* canvas = Canvas::RootOf(object);
  if (!canvas) return Quoted(object) + " is not on a canvas";
  if (!canvas->enabled()) return Quoted(object) + " is on a canvas that is switched off";
  GameObject* control = PointerTarget(object);
  if (!control) return Quoted(object) + " takes no pointer presses";
  Rect rect = UiLayout::RectOf(object);
  if (rect.width <= 0 || rect.height <= 0) return Quoted(object) + " has no area to press";
  Vector2 centre = rect.center();
  Rect screen{0, 0, canvas->referenceResolution.x, canvas->referenceResolution.y};
  // Only the centre has to be on the canvas. At a reference width of 800, an object at x 700 and
  // 300 wide has its centre at 850 and is refused.
  if (!screen.Contains(centre)) return Quoted(object) + " is off the canvas";
  GameObject* hit = HitTest(centre);
  if (!hit) return "nothing at the centre of " + Quoted(object) + " takes the press";
  if (PointerTarget(hit) != control) return Quoted(object) + " is covered by " + Quoted(hit);
  return {};
}

std::string UiEvents::WhyNotPressable(GameObject* object) const {
  std::string reason = WhyUnreachable(object);
  if (!reason.empty()) return reason;
  GameObject* control = PointerTarget(object);
  // The Selectable is sought on the control that would take the press, which may be an ancestor of
  // `object`.
  if (const Selectable* selectable = control ? control->GetComponent<Selectable>() : nullptr;
      selectable && !selectable->IsInteractable())
    return Quoted(control) + " is not interactable";
  return {};
}

bool UiEvents::Click(GameObject* object, std::string* error) {
  std::string reason = WhyNotPressable(object);
  if (!reason.empty()) {
    if (error) *error = reason;
    return false;
  }
  // A finger of its own: one that holds a stick keeps holding it.
  int pointerId = 0;
  while (IsDown(pointerId)) ++pointerId;
  // The same point WhyUnreachable tested. The release is hit-tested afresh, so a press hook that
  // moves or covers the object can change where it lands.
  Vector2 centre = UiLayout::RectOf(object).center();
  PointerDown(centre.x, centre.y, pointerId);
  PointerUp(centre.x, centre.y, pointerId);
  return true;
}

// Without a focused field the text is dropped.
void UiEvents::TypeText(std::string_view utf8) {
  if (InputField* input = focused_.get()) input->InsertText(utf8);
}

void UiEvents::Backspace() {
  if (InputField* input = focused_.get()) input->Backspace();
}

void UiEvents::Submit() {
  if (InputField* input = focused_.get()) input->EndEdit();
}

void UiEvents::SetFocus(InputField* input) {
  InputField* previous = focused_.get();
  // Replaced before the previous field's edit ends, so a ForgetFocus for that field during EndEdit
  // leaves the new focus alone. Null just removes the focus, and focusing the same field again
  // does not end its edit.
  focused_ = input;
  if (previous && previous != input) previous->EndEdit();
}

// Does nothing unless `input` still holds the focus.
void UiEvents::ForgetFocus(InputField* input) {
  if (focused_.get() == input) focused_.reset();
}

}  // namespace torvu
