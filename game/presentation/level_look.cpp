/*
 * Overwrites the main light's colour, intensity and ambient share on enable and puts them back on
 * disable, while Update waits for a main camera to colour.
 */
#include "game/presentation/level_look.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void LevelLook::OnEnable() {
  Light* sun = Light::main();
  sun_ = sun;
  if (!sun) return;
  // Must come before the writes below, as OnDisable has only this copy to restore from.
  sunBefore_ = {sun->color, sun->intensity, sun->ambient};
  sun->color = sunColor;
  sun->intensity = sunIntensity;
  sun->ambient = ambient;
}

void LevelLook::Update() {
  if (sky_) return;
  if (Camera* camera = Camera::main()) {
    camera->backgroundColor = skyColor;
    sky_ = camera;
  }
}

void LevelLook::OnDisable() {
  // Restores the light that OnEnable changed, even if Light::main() now gives another.
  if (Light* sun = sun_.get()) {
    sun->color = sunBefore_.color;
    sun->intensity = sunBefore_.intensity;
    sun->ambient = sunBefore_.ambient;
  }
  sun_ = nullptr;
  sky_ = nullptr;
}

void LevelLook::VisitFields(FieldVisitor& v) {
  v.Field("sunColor", sunColor);
  v.Field("sunIntensity", sunIntensity);
  v.Field("ambient", ambient);
  v.Field("skyColor", skyColor);
}

TORVU_COMPONENT(LevelLook) {}

}  // namespace torvu
