/*
 * Gives colliders unusable sizes, or no mesh, and checks that each mistake is logged once and does
 * no further harm. The parameterised test attaches a bad collider to an inactive object, wakes it,
 * steps the world and then looks for it with a ray. The mesh test does the same for a collider
 * that takes its shape from the renderer beside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::LoggedErrors;
using testing::PhysicsWorld;

// The attach function must return the collider it added, since the test compares it with what the
// ray hits. The field is the text the log line has to contain.
struct BadSize {
  const char* field;
  std::function<Collider*(GameObject*)> attach;
};

class ClampedSize : public PhysicsWorld, public ::testing::TestWithParam<BadSize> {};

// A bad size is one logged line naming the object and the field, and a small
// collider that still takes part.
TEST_P(ClampedSize, IsLoggedOnceAndTheColliderStillWorks) {
  LoggedErrors errors;
  GameObject* object = Object("Barrel", {0, 0, 0});
  // Inactive while the collider is added, so the bad value is already in place when the collider
  // wakes. On an active object it would wake with its default size first.
  object->SetActive(false);
  Collider* collider = GetParam().attach(object);
  object->SetActive(true);
  // Several steps, so that a complaint repeated on each step would raise the count above one.
  Steps(3);
  EXPECT_EQ(errors.Matching({"Barrel", GetParam().field}).size(), 1u) << testing::JoinLines(errors.lines());
  RaycastHit hit;
  // The ray falls along the y axis through the object's origin, so even a very small collider
  // centred there is met.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider, collider);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClampedSize,
    ::testing::Values(BadSize{"size.y",
                              [](GameObject* o) {
                                auto* c = o->AddComponent<BoxCollider>();
                                c->size = {1, 0, 1};
                                return c;
                              }},
                      BadSize{"radius",
                              [](GameObject* o) {
                                auto* c = o->AddComponent<SphereCollider>();
                                c->radius = -2;
                                return c;
                              }},
                      BadSize{"height",
                              [](GameObject* o) {
                                auto* c = o->AddComponent<CapsuleCollider>();
                                c->height = -1;
                                return c;
                              }},
                      BadSize{"direction", [](GameObject* o) {
                                auto* c = o->AddComponent<CapsuleCollider>();
                                c->direction = 7;
                                return c;
                              }}));

TEST(MeshColliderTest, TakesTheDrawnMeshAndReportsAMissingOne) {
  PhysicsWorld world;
  LoggedErrors errors;
  GameObject* floor = world.Object("Floor", {0, 0, 0});
  floor->transform().localScale = {10, 1, 10};
  floor->AddComponent<MeshRenderer>()->shape = PrimitiveType::Plane;
  floor->AddComponent<MeshCollider>();
  // This object has no renderer to take a mesh from. It shares the floor's position, so the ray
  // below also shows that it does not get in the floor's way.
  world.Object("Nothing", {0, 0, 0})->AddComponent<MeshCollider>();
  world.Steps(1);
  RaycastHit hit;
  // The ray comes down at (4, 4), away from the centre, so the floor has to have its real extent.
  // From y 3 to the surface at y 0 the distance is 3.
  ASSERT_TRUE(Physics::Raycast({4, 3, 4}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.gameObject(), floor);
  EXPECT_NEAR(hit.distance, 3, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);
  EXPECT_EQ(errors.Matching({"Nothing", "no mesh"}).size(), 1u) << testing::JoinLines(errors.lines());
}

}  // namespace
}  // namespace torvu
