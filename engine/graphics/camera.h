#pragma once
// A point of view on the 3D world. It looks along its transform's forward (+z)
// with +y up; the host draws every active camera in increasing depth.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/matrix4.h"

namespace torvu {

class Camera final : public Component {
 public:
  float fieldOfView = 60;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  float depth = 0;
  // Width over height of the picture; the host sets it to its viewport's.
  float aspect = 16.0f / 9.0f;

  // The first active camera tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Every active camera, in increasing depth (ties keep scene order).
  static std::vector<Camera*> allCameras();

  // World to view space: x right, y up, looking along -z.
  Matrix4 worldToCameraMatrix() const;
  // Clip planes are kept sane (near above zero, far beyond near) so a bad value never breaks drawing.
  Matrix4 projectionMatrix() const;
  // (0,0) bottom-left to (1,1) top-right of the picture; z is the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
