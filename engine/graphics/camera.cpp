/*
 * Finds the cameras in use and builds the matrices that carry a world point to the picture. A
 * point goes through worldToCameraMatrix, then projectionMatrix; WorldToViewportPoint chains the
 * two. The matrices are not cached, so each call reads the current transform and fields.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Camera) {}

namespace {
constexpr float kMinimumNear = 0.001f;
constexpr float kMinimumFov = 1, kMaximumFov = 179;
}  // namespace

void Camera::VisitFields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Camera* camera : Engine::Get().world().FindObjectsOfType<Camera>())
    if (camera->enabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  if (!Engine::HasCurrent()) return cameras;
  for (Camera* camera : Engine::Get().world().FindObjectsOfType<Camera>())
    if (camera->enabled()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is forced to one because InverseRigid undoes only rotation and translation.
  Matrix4 cameraToWorld = Matrix4::TRS(t.position(), t.rotation(), Vector3::one());
  // The world is left-handed (+z forward); view space looks along -z.
  return Matrix4::Scale({1, 1, -1}) * cameraToWorld.InverseRigid();
}

Matrix4 Camera::projectionMatrix() const {
  float nearPlane = std::max(nearClipPlane, kMinimumNear);
  // Keeps far beyond near so that Perspective does not divide by a zero range: near 0.3 with far
  // 0.1 gives far 0.3003.
  float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  float fov = Clamp(fieldOfView, kMinimumFov, kMaximumFov);
  float safeAspect = aspect > 0 ? aspect : 1;
  return Matrix4::Perspective(fov, safeAspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  Vector3 clip = projectionMatrix().MultiplyPoint(view);
  // MultiplyPoint has already divided by w, so -1..1 becomes 0..1 here: a clip x of 0 gives 0.5. A
  // point behind the camera gets a negative z.
  return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, -view.z};
}

}  // namespace torvu
