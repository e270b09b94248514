#pragma once
// Root of a user-interface tree. Its objects are laid out in the reference
// resolution, which the host scales to its window; canvases with a higher
// sortingOrder are drawn over those with a lower one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  int sortingOrder = 0;

  // The canvas a UI object belongs to: the outermost Canvas above it (itself
  // included). A Canvas nested inside another tree is laid out as a plain panel.
  static Canvas* RootOf(const GameObject* object);
  bool IsRoot() const;

  // A scene with a canvas brings the layout (and the OnGUI pass) into use.
  void Awake() override;
  // The canvases enabled now; the layout reads these each frame instead of
  // searching the scene.
  static const std::vector<Canvas*>& Enabled();
  void OnEnable() override;
  void OnDisable() override;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
