#pragma once
// The engine's navigation: the level's mesh (Recast builds it, Detour answers
// on it) and the crowd that steers every NavMeshAgent around the others and
// the walls, one fixed step at a time.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"

namespace torvu {

class NavMeshAgent;

class NavigationSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Physics;
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;
  static NavigationSystem& Get() { return Engine::Get().Use<NavigationSystem>(); }
  static NavigationSystem* Find() { return Engine::HasCurrent() ? Engine::Get().Find<NavigationSystem>() : nullptr; }

  bool Build(const NavMeshBuildSettings& settings, std::string_view level = {});
  void Clear();
  bool IsBuilt() const;
  bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
  bool SamplePosition(Vector3 near, Vector3* onMesh, float maxDistance);

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  // Puts the agent into the crowd at `position` when the mesh is there; false when not.
  bool Place(NavMeshAgent& agent, Vector3 position);
  bool Steer(NavMeshAgent& agent, Vector3 destination);
  void Halt(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent);
  Vector3 Velocity(const NavMeshAgent& agent) const;

  void OnFixedStep() override;

  struct Impl;

 private:
  // Before the crowd moves: agents moved by code are put where they now are,
  // changed settings and stop requests reach the crowd.
  void PrepareStep(NavMeshAgent& agent);
  // After: objects follow their agents; agents near enough stop.
  void FinishStep(NavMeshAgent& agent);

  std::unique_ptr<Impl> impl_;
};

}  // namespace torvu
