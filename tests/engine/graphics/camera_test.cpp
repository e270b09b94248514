/*
 * Checks how cameras are found and what their projection does with points. The lookups depend on
 * tag, state, depth and order of creation, so the tests create cameras in an order that would
 * expose a wrong choice. The viewport cases use a camera whose numbers can be worked out by hand.
 * The projection tests read the matrix directly, with both odd and ordinary clip planes.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // Tagged MainCamera unless told otherwise, so a test names the tag only for a camera that must
  // not be the main one.
  Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create(name);
    object->tag = tag;
    return object->AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("minimap", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
  // The hidden and the disabled camera carry the right tag and are created before the player's, so
  // ignoring either state would return the wrong one.
  Camera* hidden = MakeCamera("hidden");
  hidden->gameObject()->SetActive(false);
  Camera* disabled = MakeCamera("disabled");
  disabled->SetEnabled(false);
  Camera* player = MakeCamera("player");
  EXPECT_EQ(Camera::main(), player);
  EXPECT_NE(Camera::main(), untagged);
}

TEST_F(CameraTest, AllCamerasComeInIncreasingDepth) {
  Camera* overlay = MakeCamera("overlay");
  overlay->depth = 5;
  Camera* world = MakeCamera("world");
  world->depth = -1;
  Camera* minimap = MakeCamera("minimap", "Untagged");
  minimap->depth = 5;
  // Overlay and minimap share depth 5 and stay in the order they were created. The tag plays no
  // part in this list.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, overlay, minimap}));
}

struct ViewportCase {
  const char* what;
  Vector3 cameraEuler;
  Vector3 point;
  Vector3 expected;  // viewport x, y and distance
};

// Takes the engine and MakeCamera from CameraTest and adds the parameter, so the cases run on the
// same fixture.
class CameraViewport : public CameraTest, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(CameraViewport, PlacesPointsWhereTheCameraSeesThem) {
  const ViewportCase& c = GetParam();
  Camera* camera = MakeCamera("eye");
  camera->fieldOfView = 90;  // the picture's top edge is as far up as the point is ahead
  camera->aspect = 2;
  // At 10 units ahead, half the picture is 10 high and, with aspect 2, 20 wide. From eye height 1
  // the top edge is therefore at y = 11 and the right edge at x = 20.
  camera->transform().localPosition = {0, 1, 0};
  camera->transform().localRotation = Quaternion::Euler(c.cameraEuler);
  Vector3 seen = camera->WorldToViewportPoint(c.point);
  EXPECT_NEAR(seen.x, c.expected.x, 1e-4f) << c.what;
  EXPECT_NEAR(seen.y, c.expected.y, 1e-4f) << c.what;
  EXPECT_NEAR(seen.z, c.expected.z, 1e-4f) << c.what;
}

// Viewport coordinates run from 0 to 1 with 0.5 in the middle. A point 10 to the left, 10 ahead,
// is half of the 20 to the edge, so x = 0.5 - 0.25 = 0.25. Behind the camera the distance turns
// negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraViewport,
    ::testing::Values(ViewportCase{"straight ahead", {0, 0, 0}, {0, 1, 10}, {0.5f, 0.5f, 10}},
                      ViewportCase{"top edge", {0, 0, 0}, {0, 11, 10}, {0.5f, 1, 10}},
                      ViewportCase{"right edge, twice as wide", {0, 0, 0}, {20, 1, 10}, {1, 0.5f, 10}},
                      ViewportCase{"left half", {0, 0, 0}, {-10, 1, 10}, {0.25f, 0.5f, 10}},
                      ViewportCase{"turned right to face +x", {0, 90, 0}, {10, 1, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"turned right, +z is on the left", {0, 90, 0}, {10, 1, 10}, {0.25f, 0.5f, 10}},
                      ViewportCase{"looking down", {90, 0, 0}, {0, -9, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"behind the camera", {0, 0, 0}, {0, 1, -10}, {0.5f, 0.5f, -10}}));

TEST_F(CameraTest, NonsenseClipPlanesStillGiveAFiniteProjection) {
  struct Planes {
    float fov, nearPlane, farPlane, aspect;
  };
  // A perspective matrix divides by the aspect and by the tangent of half the field of view, so
  // the zeros here would give infinities if used as they are. The other sets have a far plane in
  // front of the near one, or planes at or behind the eye.
  for (Planes p : {Planes{60, 0, 100, 1.5f}, Planes{60, 10, 5, 1.5f}, Planes{0, 0.3f, 100, 1.5f},
                   Planes{180, 0.3f, 100, 1.5f}, Planes{60, -1, -2, 0}}) {
    Camera* camera = MakeCamera("odd");
    camera->fieldOfView = p.fov;
    camera->nearClipPlane = p.nearPlane;
    camera->farClipPlane = p.farPlane;
    camera->aspect = p.aspect;
    for (float value : camera->projectionMatrix().m)
      EXPECT_TRUE(std::isfinite(value)) << p.fov << " " << p.nearPlane << " " << p.farPlane << " " << p.aspect;
  }
}

TEST_F(CameraTest, FarPlaneBoundsTheDepthRange) {
  Camera* camera = MakeCamera("eye");
  camera->nearClipPlane = 1;
  camera->farClipPlane = 50;
  Matrix4 projection = camera->projectionMatrix();
  // In clip space the near plane maps to depth -1 and the far plane to +1.
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -1}).z, -1, 1e-4f);
  // The camera looks along -z, so a point 50 ahead has z = -50.
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -50}).z, 1, 1e-4f);
  // Depth grows very slowly out here: with planes at 1 and 50, a point 60 ahead comes to only
  // about 1.007.
  EXPECT_GT(projection.MultiplyPoint({0, 0, -60}).z, 1) << "beyond the far plane is clipped";
}

}  // namespace
}  // namespace torvu
