/*
 * Keeps the chosen index and builds the popup list afresh each time it opens. A tap on the control
 * goes to Show or Hide, a tap on an item goes through Choose, which sets the value and then closes
 * the list, and the Blocker closes it without a choice. The popup is a separate object tree with
 * its own canvas, and list_ alone records whether it is open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

TORVU_COMPONENT(Dropdown) {
  type.Base<Selectable>()
      .Op("SetValue", &Dropdown::SetValue)
      .Op("Show", &Dropdown::Show)
      .Op("Hide", &Dropdown::Hide)
      .Op("RefreshShownValue", &Dropdown::RefreshShownValue);
}

namespace {
constexpr Color kListColor = Color::white();
constexpr Color kChosenItemColor{0.85f, 0.85f, 0.85f, 1};

GameObject* AddChild(GameObject* parent, std::string name) {
  GameObject* child = GameObject::Create(std::move(name));
  child->transform().SetParent(&parent->transform(), false);
  return child;
}

// Top-left corner at `corner` in the parent's space, of the given size.
RectTransform* PlaceAt(GameObject* object, Vector2 anchor, Vector2 corner, Vector2 size) {
  auto* placement = object->AddComponent<RectTransform>();
  placement->anchorMin = placement->anchorMax = anchor;
  placement->pivot = {0, 0};
  placement->anchoredPosition = corner;
  placement->sizeDelta = size;
  return placement;
}
}  // namespace

// Clamped on reading as well, because `options` is public and may shrink later: a stored 5 with
// three options reads as 2.
int Dropdown::value() const {
  return options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

// With three options, Set(7) stores 2, and nothing is sent if 2 was already the value. The caption
// is refreshed before onValueChanged runs, so listeners find the control up to date.
void Dropdown::Set(int index, bool notify) {
  int before = value();
  value_ = index;
  value_ = value();
  RefreshShownValue();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value())];
}

void Dropdown::Show() {
  if (isExpanded() || !CanAct()) return;
  list_ = BuildList();
}

void Dropdown::Hide() {
  GameObject* open = list_.get();
  // Cleared before the list is taken down, so a second Hide during that work finds nothing to do.
  // Without a current engine, dropping the reference is all that happens.
  list_.reset();
  if (!open || !Engine::HasCurrent()) return;
  open->SetActive(false);
  Destroy(open);
}

void Dropdown::Choose(int index) {
  SetValue(index);
  Hide();
}

// The list is not a child of this object, so disabling the dropdown would leave it open without
// the call to Hide.
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  if (!ActsOn(event)) return;
  if (isExpanded()) Hide();
  else Show();
}

GameObject* Dropdown::BuildList() {
  Rect shown = UiLayout::RectOf(gameObject());
  const Canvas* home = Canvas::RootOf(gameObject());
  // The list's canvas takes the same resolution as the control's own, so the rectangle in `shown`
  // can be used there unconverted.
  Vector2 screen = home ? home->referenceResolution : Vector2{1920, 1080};
  // The listeners hold this reference instead of a plain pointer, and test it before use in case
  // the dropdown is gone when the tap comes.
  Ref<Dropdown> self(this);

  GameObject* root = GameObject::Create(gameObject()->name + " List");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = screen;
  canvas->sortingOrder = kListSortingOrder;

  // Stretched over the whole canvas with a clear image, it receives the taps that miss the items.
  GameObject* blocker = AddChild(root, "Blocker");
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->color = Color::clear();
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Hide();
  });

  // Below the control, or above it when the canvas ends first.
  float itemHeight = std::max(shown.height, 1.0f);
  float listHeight = itemHeight * static_cast<float>(options.size());
  // Y grows downwards. On a 1080-high canvas, a control from 900 to 940 with five options needs
  // 200: 940 + 200 passes 1080, so the list starts at 900 - 200 = 700.
  float top = shown.yMax() + listHeight <= screen.y ? shown.yMax() : shown.yMin() - listHeight;
  GameObject* items = AddChild(root, "Items");
  PlaceAt(items, {0, 0}, {shown.xMin(), top}, {shown.width, listHeight});
  items->AddComponent<Image>()->color = kListColor;

  for (std::size_t i = 0; i < options.size(); ++i) {
    int index = static_cast<int>(i);
    GameObject* item = AddChild(items, "Item " + std::to_string(i));
    // Positions are relative to Items: with a height of 40, item 2 starts at 80.
    PlaceAt(item, {0, 0}, {0, itemHeight * static_cast<float>(i)}, {shown.width, itemHeight});
    item->AddComponent<Image>()->color = index == value() ? kChosenItemColor : kListColor;
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (self) self->Choose(index);
    });
    GameObject* label = AddChild(item, "Label");
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->alignment = TextAnchor::MiddleLeft;
    if (captionText) text->fontSize = captionText->fontSize;
  }
  // A root object has no parent to tie it to the dropdown, so it joins the dropdown's scene and
  // goes when that scene is destroyed.
  Engine::Get().world().MoveToScene(root, gameObject()->scene());
  return root;
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("options", options);
  // The raw index is visited, without clamping or notification; value() brings it into range when
  // it is read.
  v.Field("value", value_);
  v.Field("captionText", captionText);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace torvu
