#pragma once
// The light and sky a level is seen in. While the level's object is alive
// the scene's sun shines with its colour, strength and share of ambient
// light, and the main camera clears to its sky; the sun is given back as it
// was when the level goes. The camera comes with the player, after the level
// wakes, so the sky is put on the first main camera there is.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Camera;
class Light;

class LevelLook final : public Component {
 public:
  Color sunColor = Color::white();
  float sunIntensity = 1;
  float ambient = 0.35f;
  Color skyColor{0.19f, 0.30f, 0.47f, 1};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Sun {
    Color color;
    float intensity = 1, ambient = 0;
  };
  Ref<Light> sun_;
  Sun sunBefore_;
  Ref<Camera> sky_;
};

}  // namespace torvu
