/*
 * Loads a whole level from scene text and follows it through to behavior: colliders answer a
 * raycast, the surface builds a navigation mesh, the "path" command finds a route, and an agent
 * walks it. Each stage needs the one before it, so the early checks are assertions and print the
 * logged errors. The surface's layerMask of 256 is 1 << 8, which selects layer 8, where the ground
 * and the wall are.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/script/script_commands.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

// A level as a scene file gives it: ground, a wall, a trigger, the surface that
// builds the mesh and an agent, every size and setting from the file.
constexpr const char* kLevel = R"({ "objects": [
  { "name": "Ground", "layer": 8, "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [30, 1, 30] } } ] },
  { "name": "Wall", "layer": 8, "position": [0, 1.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [20, 3, 1] } } ] },
  { "name": "Ford", "position": [0, 0, 8],
    "components": [ { "type": "BoxCollider", "fields": { "size": [4, 2, 4], "isTrigger": true, "center": [0, 1, 0] } } ] },
  { "name": "Navigation",
    "components": [ { "type": "NavMeshSurface", "fields": { "agentRadius": 0.4, "layerMask": 256 } } ] },
  { "name": "Guard", "position": [0, 0, -6],
    "components": [ { "type": "NavMeshAgent", "fields": { "speed": 5, "stoppingDistance": 0.5 } } ] }
] })";

TEST(LevelScene, CollidersAndTheNavigationMeshComeFromTheSceneFile) {
  testing::TempAssets assets;
  testing::LoggedErrors errors;
  assets.Write("scenes/Level.json", kLevel);
  Engine engine;
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  // The scene gets two frames after loading before the mesh is expected to be ready.
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  ASSERT_TRUE(NavMesh::IsBuilt()) << testing::JoinLines(errors.lines());
  EXPECT_TRUE(errors.lines().empty()) << testing::JoinLines(errors.lines());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 12}, {0, 0, -1}, &hit));
  EXPECT_EQ(hit.gameObject()->name, "Ford");
  // Ford is centered at z = 8 and is 4 deep, so its near face is at z = 10, 2 away from the ray's
  // start at z = 12. It is a trigger, so this also shows that the raycast reports triggers.
  EXPECT_NEAR(hit.distance, 2, 1e-3);

  std::ostringstream out;
  ScriptContext context{engine, out, 1.0 / 60, [](int) {}};
  std::string error;
  // The straight line from z = -6 to z = 6 is blocked by the wall, which spans x from -10 to 10.
  // The ground reaches 15 on each side, which leaves a way round the ends.
  ASSERT_TRUE(ScriptCommands::Find("path")->run(context, ScriptLine::Parse("path 0 0 -6 0 0 6"), &error)) << error;
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(out.str().rfind("path complete ", 0), 0u) << out.str();

  auto* guard = engine.world().FindByPath("Guard")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(guard->isOnNavMesh());
  ASSERT_TRUE(guard->SetDestination({0, 0, 6}));
  // 15 seconds at speed 5 cover up to 75 units, while the way round the wall is about 25, so there
  // is ample time to arrive.
  for (int i = 0; i < 60 * 15; ++i) engine.Step(1.0 / 60);
  // The agent may stop 0.5 short of its goal, so the limit is that stoppingDistance plus some
  // slack.
  EXPECT_LT(Vector3::Distance(guard->transform().position(), {0, 0, 6}), 0.8f);
}

}  // namespace
}  // namespace torvu
