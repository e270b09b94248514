#pragma once
// Lays out the user-interface trees and lists them in draw order for the host.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect.h"

namespace torvu {

class Canvas;
class GameObject;

// Where an object's rect lies: `rect` is in the object's own space, which
// `scale` and `offset` map to canvas coordinates (the Transform scales of the
// object and its parents, each about its pivot).
struct UiFrame {
  Rect rect;
  Vector2 scale{1, 1};
  Vector2 offset{0, 0};

  Rect canvasRect() const;
  Vector2 ToCanvas(Vector2 local) const { return {local.x * scale.x + offset.x, local.y * scale.y + offset.y}; }
};

struct UiDrawItem {
  Ref<GameObject> object;
  Rect rect;          // canvas reference coordinates
  Ref<Canvas> canvas; // the root canvas the object is drawn on
  int depth = 0;      // 0 for the canvas object itself
};

class UiLayout final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Render;
  explicit UiLayout(Engine& engine) : engine_(engine) {}

  // The frame of a canvas object and of a child inside its parent's frame.
  static UiFrame CanvasFrame(const Canvas& canvas);
  static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
  // The rect of any object in canvas coordinates, from its fields and its parents'.
  static Rect RectOf(const GameObject* object);

  // Every active object of every enabled root canvas, in draw order: canvases
  // by sortingOrder, then each tree depth first with later siblings after
  // earlier ones, so each item is drawn over the items before it.
  std::vector<UiDrawItem> Build() const;
  // The draw list and the immediate-mode labels of the last frame. The list is
  // laid out when first asked for after the frame, so a run that draws nothing
  // (headless) never lays it out.
  const std::vector<UiDrawItem>& drawList() const;
  const std::vector<GuiLabel>& guiLabels() const { return guiLabels_; }
  void AddGuiLabel(GuiLabel label) { guiLabels_.push_back(std::move(label)); }

  // Runs the components' OnGUI, then lays out the frame for drawing.
  void OnLateFrame() override;

 private:
  void AddTree(std::vector<UiDrawItem>& items, GameObject* object, const UiFrame& frame, Canvas* canvas,
               int depth) const;

  Engine& engine_;
  mutable std::vector<UiDrawItem> drawList_;
  mutable bool drawListStale_ = true;
  std::vector<GuiLabel> guiLabels_;
};

}  // namespace torvu
