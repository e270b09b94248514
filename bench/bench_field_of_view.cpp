// The view cones of a mission: ten enemies in a walled yard with posts and
// crates, each rebuilding its cone mesh once a frame. Reported per frame (all
// ten cones): the rays cast and the time, at several mesh resolutions (rays per
// degree). The target search, five times a second per cone, is measured too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "game/sight/field_of_view.h"

namespace {

using torvu::Vector3;

constexpr int kEnemies = 10;
constexpr int kWallLayer = 9;
constexpr int kTargetLayer = 8;

struct Yard {
  torvu::Engine engine;
  std::vector<torvu::FieldOfView*> cones;

  explicit Yard(float meshResolution) {
    unsigned seed = 2024;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    Box({0, 1.5f, 30}, {60, 3, 1});
    Box({0, 1.5f, -30}, {60, 3, 1});
    Box({30, 1.5f, 0}, {1, 3, 60});
    Box({-30, 1.5f, 0}, {1, 3, 60});
    for (int i = 0; i < 60; ++i) Box({next(-27, 27), 1, next(-27, 27)}, {next(0.5f, 3), 2, next(0.5f, 3)});
    for (int i = 0; i < 5; ++i) {
      torvu::GameObject* player = torvu::GameObject::Create("Target");
      player->layer = kTargetLayer;
      player->transform().localPosition = {next(-20, 20), 0, next(-20, 20)};
      player->AddComponent<torvu::CapsuleCollider>();
    }
    for (int i = 0; i < kEnemies; ++i) {
      torvu::GameObject* enemy = torvu::GameObject::Create("Enemy");
      enemy->transform().localPosition = {next(-25, 25), 1, next(-25, 25)};
      enemy->transform().localRotation = torvu::Quaternion::Euler({0, next(0, 360), 0});
      auto* renderer = enemy->AddComponent<torvu::MeshRenderer>();
      auto* cone = enemy->AddComponent<torvu::FieldOfView>();
      cone->viewRadius = 15;
      cone->viewAngle = 90;
      cone->targetMask = 1 << kTargetLayer;
      cone->obstacleMask = 1 << kWallLayer;
      cone->meshResolution = meshResolution;
      cone->edgeResolveIterations = 6;
      cone->edgeDstThreshold = 0.5f;
      cone->viewMeshFilter = renderer;
      cones.push_back(cone);
    }
    torvu::Physics::SyncTransforms();
  }

  static void Box(Vector3 centre, Vector3 size) {
    torvu::GameObject* wall = torvu::GameObject::Create("Wall");
    wall->layer = kWallLayer;
    wall->transform().localPosition = centre;
    wall->AddComponent<torvu::BoxCollider>()->size = size;
  }

  // Every enemy turns a little, as a patrol looking about would.
  void Turn(long frame) {
    for (std::size_t i = 0; i < cones.size(); ++i)
      cones[i]->transform().localRotation =
          torvu::Quaternion::Euler({0, static_cast<float>(frame % 360) + 36.0f * static_cast<float>(i), 0});
  }
};

// One frame of every cone's mesh; argument: tenths of a ray per degree.
void DrawFieldOfView(benchmark::State& state) {
  Yard yard(static_cast<float>(state.range(0)) / 10);
  long frame = 0;
  double rays = 0;
  for (auto _ : state) {
    yard.Turn(++frame);
    for (torvu::FieldOfView* cone : yard.cones) {
      cone->DrawFieldOfView();
      rays += cone->raysLastDraw();
    }
  }
  state.counters["rays/frame"] = benchmark::Counter(rays / static_cast<double>(state.iterations()));
  state.counters["resolution"] = static_cast<double>(state.range(0)) / 10;
}
BENCHMARK(DrawFieldOfView)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// One target search of every cone.
void FindVisibleTargets(benchmark::State& state) {
  Yard yard(1);
  long frame = 0;
  for (auto _ : state) {
    yard.Turn(++frame);
    for (torvu::FieldOfView* cone : yard.cones) cone->FindVisibleTargets();
  }
}
BENCHMARK(FindVisibleTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
