/*
 * Builds the panels from the engine's UI objects: a root canvas, with the title, text line,
 * buttons or box as children. FullScreen and Box hand back a value holding references to the root
 * and to the one line whose text changes, through which later calls work. A full-screen panel
 * shows at once, a box only after SetVisible(true).
 */
#include "packages/ads/offline_ad_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace torvu {

namespace {
constexpr int kAboveTheGame = 1000;

// Anchors are fractions of the parent, with y running downwards; position moves the centre of the
// child from there. Where the anchors span the whole parent, a zero size fills it, as the button
// labels do.
GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetParent(&parent->transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

Text* Label(GameObject* object, const std::string& text, int fontSize) {
  auto* label = object->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = Color::white();
  label->alignment = TextAnchor::MiddleCenter;
  // Lets a press on the text of a button through to the button below it.
  label->raycastTarget = false;
  return label;
}

GameObject* Root(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Canvas>()->sortingOrder = kAboveTheGame;
  DontDestroyOnLoad(root);
  return root;
}

Vector2 Anchor(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft: return {0, 0};
    case AdViewPosition::TopCenter: return {0.5f, 0};
    case AdViewPosition::TopRight: return {1, 0};
    case AdViewPosition::Centered: return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft: return {0, 0.5f};
    case AdViewPosition::CenterRight: return {1, 0.5f};
    case AdViewPosition::BottomLeft: return {0, 1};
    case AdViewPosition::BottomCenter: return {0.5f, 1};
    case AdViewPosition::BottomRight: return {1, 1};
  }
  return {0.5f, 0};
}
}  // namespace

OfflineAdPanel OfflineAdPanel::FullScreen(const std::string& name, const std::string& title,
                                          std::function<void()> onClose) {
  OfflineAdPanel panel;
  GameObject* root = Root(name);
  panel.root_ = root;
  auto* shade = root->AddComponent<Image>();
  shade->color = {0.05f, 0.05f, 0.08f, 1};
  Label(Child(root, "Title", {0, 0.3f}, {1, 0.3f}, {0, 0}, {0, 120}), title, 72);
  panel.line_ = Label(Child(root, "Countdown", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 320}), "", 48);
  // Centred 110 left of and 110 below the top right corner; at 160 wide its right edge stands 30
  // from the side.
  GameObject* close = Child(root, "CloseButton", {1, 0}, {1, 0}, {-110, 110}, {160, 110});
  close->AddComponent<Image>()->color = {0.55f, 0.18f, 0.12f, 1};
  close->AddComponent<Button>()->onClick.AddListener(std::move(onClose));
  Label(Child(close, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Close", 40);
  return panel;
}

OfflineAdPanel OfflineAdPanel::Box(const std::string& name, const std::string& title, AdViewPosition position,
                                   bool medium) {
  OfflineAdPanel panel;
  GameObject* root = Root(name);
  panel.root_ = root;
  const Vector2 size = medium ? Vector2{300 * 1.5f, 250 * 1.5f} : Vector2{728, 90};
  GameObject* box = Child(root, "Advert", Anchor(position), Anchor(position), {0, 0}, size);
  auto* rect = box->GetComponent<RectTransform>();
  // The pivot matches the anchor, so the box touches its edge from inside: at TopCenter a centred
  // pivot would leave 45 of the 90 height above the screen.
  rect->pivot = Anchor(position);
  box->AddComponent<Image>()->color = {0.1f, 0.3f, 0.45f, 1};
  panel.line_ = Label(Child(box, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), title, 36);
  root->SetActive(false);
  return panel;
}

void OfflineAdPanel::AddButton(const std::string& name, const std::string& label, int slot,
                               std::function<void()> onClick) {
  GameObject* root = root_.get();
  if (!root) return;
  // Slot 1 is the middle: slots 0, 1 and 2 stand at -460, 0 and 460, and a width of 420 leaves
  // gaps of 40.
  GameObject* button = Child(root, name, {0.5f, 0.82f}, {0.5f, 0.82f}, {(slot - 1) * 460.0f, 0}, {420, 110});
  button->AddComponent<Image>()->color = {0.55f, 0.18f, 0.12f, 1};
  button->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  Label(Child(button, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), label, 38);
}

void OfflineAdPanel::SetLine(const std::string& text) {
  if (Text* line = line_.get()) line->SetText(text);
}

void OfflineAdPanel::SetVisible(bool visible) {
  if (GameObject* root = root_.get()) root->SetActive(visible);
}

void OfflineAdPanel::Remove() {
  if (GameObject* root = root_.get()) Destroy(root);
  // Cleared at once, so exists() turns false, further calls do nothing and the next show builds a
  // new panel.
  root_ = nullptr;
  line_ = nullptr;
}

}  // namespace torvu
