#pragma once
// What the follow camera frames an object by: the renderer whose height sets
// how high the camera looks and how far back it stands. Placed on a followed
// object; without it the camera keeps its own settings.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class MeshRenderer;

class FramingProp final : public Component {
 public:
  // Unset: the first renderer on the object or below it.
  Ref<MeshRenderer> renderer;

  // The full height of the renderer's bounds in the world, 0 without one.
  float BoundsHeight() const;

  void VisitFields(FieldVisitor& v) override;

 private:
  MeshRenderer* Renderer() const;
};

}  // namespace torvu
