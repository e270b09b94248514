/*
 * Holds a level's Detour mesh, its query and the crowd behind Impl, and ties each agent to its
 * crowd slot through crowdIndex_, where -1 means outside the crowd. Build fills all three or
 * leaves none; agents registered earlier are placed then, later ones by Add. Each fixed step
 * prepares the agents, updates the crowd, then copies the results back to their transforms. The
 * fields kept on an agent (placed_, the sent values, arrived_, haltedInCrowd_) record what the
 * crowd was last told, so only differences are passed on.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/crowd_rest.h"
#include "engine/navigation/detour_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace torvu {

namespace {

// The crowd starts with room for this many agents and doubles whenever a
// scene brings more.
constexpr int kFirstCrowdSize = 256;
// The crowd is set up for radii up to this, and ParamsOf clamps to it, so the two must stay the
// same value.
constexpr float kMaxAgentRadius = 2;
// A route through more polygons than this is cut short; its last polygon is then not the goal's,
// so CalculatePath calls it partial.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 64;
// How far off the mesh, across and up, a point may be and still count as on it.
constexpr float kNearAcross = 2, kNearUp = 4;
// Moved further than this by code between steps: a teleport, not a walk.
constexpr float kTeleport = 1e-3f;

// Detour's objects come from its own allocator, so they go back through its free functions and not
// through delete.
struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

std::string Where(Vector3 p) {
  std::ostringstream text;
  text << '(' << p.x << ", " << p.y << ", " << p.z << ')';
  return text.str();
}

// The transform stands baseOffset above the mesh: at height 3 with an offset of 1, the feet are at
// 2. Place and FinishStep add the same offset back.
Vector3 Feet(const NavMeshAgent& agent) {
  return agent.transform().position() - Vector3{0, agent.baseOffset, 0};
}

// Turns the agent's settings into values the crowd can work with: a radius of 0 becomes 0.05, one
// of 5 becomes 2, and a negative speed becomes 0.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
  dtCrowdAgentParams p{};
  p.radius = Clamp(agent.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(agent.height, 0.1f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f);
  // Both ranges grow with the clamped radius: at 0.5 the agent looks 6 units around for neighbours
  // and 15 along its path for shortcuts.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (agent.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The grades sit in slots 0 to 2 while the type's value is one higher, so value 1 picks slot
    // 0. NoObstacleAvoidance does not get here.
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.obstacleAvoidanceType) - 1);
  }
  return p;
}

// The velocities each grade tries around the one it wants, in rings of
// divisions, refined `depth` times. The highest is Detour's own default.
void SetAvoidanceGrades(dtCrowd& crowd) {
  struct Grade {
    unsigned char divisions, rings, depth;
  };
  constexpr Grade kGrades[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
  // Copied from slot 3, which the loop does not overwrite, so the weights stay Detour's and just
  // the sampling pattern differs between grades.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(3);
  for (int i = 0; i < 3; ++i) {
    params.adaptiveDivs = kGrades[i].divisions;
    params.adaptiveRings = kGrades[i].rings;
    params.adaptiveDepth = kGrades[i].depth;
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

using Crowd = std::unique_ptr<dtCrowd, CrowdFree>;

// Null when Detour cannot allocate or set up the crowd. The grades go in after init, because init
// fills the avoidance slots with its defaults.
Crowd MakeCrowd(int capacity, dtNavMesh& mesh) {
  Crowd crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, kMaxAgentRadius, &mesh)) return nullptr;
  SetAvoidanceGrades(*crowd);
  return crowd;
}

}  // namespace

// Members are destroyed in reverse order, so the crowd and the query go before the mesh they point
// into. Keep the mesh declared first.
struct NavigationSystem::Impl {
  NavMeshData mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  Crowd crowd;
  CrowdRest rest;  // told of everything asked of the crowd
  int crowdSize = 0;
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;  // in the order they were enabled

  // A crowd twice the size, each agent moved into it as it was: where it
  // stands, how fast it goes and where it is going.
  bool GrowCrowd() {
    // On failure the old crowd is left as it was, and the agents keep their indices.
    Crowd larger = MakeCrowd(crowdSize * 2, *mesh);
    if (!larger) return false;
    std::vector<NavMeshAgent*> inCrowd;
    for (NavMeshAgent* agent : agents)
      if (agent->crowdIndex_ >= 0) inCrowd.push_back(agent);
    // Detour hands out the first free slot, so adding in the old order keeps the agents' relative
    // order while closing gaps: indices 0, 2 and 5 become 0, 1 and 2.
    std::sort(inCrowd.begin(), inCrowd.end(),
              [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->crowdIndex_ < b->crowdIndex_; });
    for (NavMeshAgent* agent : inCrowd) {
      const dtCrowdAgent& old = *crowd->getAgent(agent->crowdIndex_);
      const int index = larger->addAgent(old.npos, &old.params);
      // addAgent starts an agent at rest, so its velocities are copied over by hand or it would
      // stop for a moment.
      dtCrowdAgent& moved = *larger->getEditableAgent(index);
      dtVcopy(moved.vel, old.vel);
      dtVcopy(moved.dvel, old.dvel);
      dtVcopy(moved.nvel, old.nvel);
      // The old corridor is not carried over; asking for the same target makes the new crowd plan
      // the way again. Agents with no target, or one that failed, get no request.
      if (old.targetState != DT_CROWDAGENT_TARGET_NONE && old.targetState != DT_CROWDAGENT_TARGET_FAILED)
        larger->requestMoveTarget(index, old.targetRef, old.targetPos);
      agent->crowdIndex_ = index;
    }
    crowd = std::move(larger);
    // The whole crowd has been replaced, so this is Forget, as in Build and Clear; a change to a
    // single agent calls Disturb.
    rest.Forget();
    crowdSize *= 2;
    return true;
  }

  // The nearest polygon to `p`, and the point on it; 0 when there is none close enough.
  dtPolyRef Nearest(Vector3 p, float across, float up, float* onMesh) const {
    // Before Build there is no query. Returning 0 here lets SamplePosition and CalculatePath fail
    // without a check of their own.
    if (!query) return 0;
    // These are half sizes: 2 across searches a box 4 wide. Callers must test the returned
    // reference before they read onMesh.
    const float extents[3] = {across, up, across};
    dtPolyRef ref = 0;
    query->findNearestPoly(Floats(p), extents, &filter, &ref, onMesh);
    return ref;
  }
};

NavigationSystem::NavigationSystem(Engine&) : impl_(std::make_unique<Impl>()) {}

// Agents can outlive the system, so they are marked as outside the crowd before it goes.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : impl_->agents) agent->crowdIndex_ = -1;
}

namespace {

// The mesh kept for the level when it still fits the level's geometry, else
// one built now (and kept for next time).
NavMeshData LevelMesh(const StaticGeometry& geometry, const NavMeshBuildSettings& settings, std::string_view level,
                      std::string* problem) {
  // Without a level name there is no file to look for, and without triangles there is nothing to
  // keep; that case runs on to BuildNavMeshTile, which names the problem.
  const bool keep = !level.empty() && NavMeshCache::Enabled() && !geometry.triangles.empty();
  const std::uint64_t key = keep ? NavMeshCache::KeyOf(geometry, settings) : 0;
  if (keep) {
    std::string why;
    const std::string kept = NavMeshCache::Load(level, key, &why);
    if (!kept.empty()) {
      if (NavMeshData mesh = LoadNavMeshTile(kept)) return mesh;
      // Load found the data sound, so the reason is set here; its word "damaged" also makes the
      // message below an error.
      why = "is damaged: Detour cannot read it";
    }
    const std::string what = "navigation: the navigation mesh kept for '" + std::string(level) + "' in " +
                             NavMeshCache::FileFor(level).string() + " " + why + "; building it again";
    // The wording of the reason decides how loud the message is: "damaged" or "cannot" is an
    // error, another reason such as a stale file is a debug line, and an empty one says nothing.
    // Rewording a reason can change its level.
    if (why.find("damaged") != std::string::npos || why.find("cannot") != std::string::npos) Log::Error(what);
    else if (!why.empty()) Log::Debug(what);
  }
  const std::string tile = BuildNavMeshTile(geometry, settings, problem);
  if (tile.empty()) return nullptr;
  // The new tile is loaded before it is stored, so one that Detour refuses does not reach the
  // cache.
  NavMeshData mesh = LoadNavMeshTile(tile);
  if (!mesh) {
    *problem = "Detour could not load the mesh";
    return nullptr;
  }
  std::string error;
  if (keep && !NavMeshCache::Store(level, key, tile, &error))
    Log::Error("navigation: cannot keep the navigation mesh for '" + std::string(level) + "': " + error +
               "; it is built again at the next load");
  // A failed Store does not matter to this run; the mesh is used all the same.
  return mesh;
}

}  // namespace

// Clears first, so a failed build leaves no mesh and every agent outside the crowd, not the last
// level's mesh in use.
bool NavigationSystem::Build(const NavMeshBuildSettings& settings, std::string_view level) {
  Clear();
  std::string problem;
  NavMeshData mesh = LevelMesh(Physics::CollectStaticGeometry(settings.layerMask), settings, level, &problem);
  if (!mesh) {
    Log::Error("navigation: no navigation mesh: " + problem + "; agents stay where they are");
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  // Rounded up to a power of two so that the agents already waiting fit without growing: 10 agents
  // get 256 places, 300 get 512.
  const int crowdSize = std::max(kFirstCrowdSize, static_cast<int>(std::bit_ceil(impl_->agents.size())));
  Crowd crowd = MakeCrowd(crowdSize, *mesh);
  if (!query || dtStatusFailed(query->init(mesh.get(), 4096)) || !crowd) {
    Log::Error("navigation: Detour could not set up queries on the navigation mesh");
    return false;
  }
  // Members are set only once everything has succeeded; until then the locals free themselves on
  // an early return.
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->crowd = std::move(crowd);
  impl_->rest.Forget();
  impl_->crowdSize = crowdSize;
  // These agents were enabled before there was a mesh. Steer returns at once for one that Place
  // could not put on it.
  for (NavMeshAgent* agent : impl_->agents) {
    Place(*agent, Feet(*agent));
    if (agent->hasDestination_) Steer(*agent, agent->destination_);
  }
  return true;
}

// The agents stay in the list, so the next Build places them again. The crowd and query are
// dropped before the mesh because they point into it.
void NavigationSystem::Clear() {
  for (NavMeshAgent* agent : impl_->agents) agent->crowdIndex_ = -1;
  impl_->crowd.reset();
  impl_->rest.Forget();
  impl_->crowdSize = 0;
  impl_->query.reset();
  impl_->mesh.reset();
}

bool NavigationSystem::IsBuilt() const { return impl_->mesh != nullptr; }

bool NavigationSystem::SamplePosition(Vector3 near, Vector3* onMesh, float maxDistance) {
  float point[3];
  const float reach = std::max(maxDistance, 0.0f);
  if (!impl_->Nearest(near, reach, reach, point)) return false;
  // The search covers a box, whose corners lie further off than maxDistance. With a reach of 1, a
  // point 0.9 away on both x and z is about 1.27 off and is refused.
  if (Vector3::Distance(ToVector(point), near) > reach) return false;
  if (onMesh) *onMesh = ToVector(point);
  return true;
}

// Resets `path` first, so a failed call does not leave an earlier route in it. Both ends must be
// near the mesh.
bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path = {};
  float start[3], end[3];
  const dtPolyRef startRef = impl_->Nearest(from, kNearAcross, kNearUp, start);
  const dtPolyRef endRef = impl_->Nearest(to, kNearAcross, kNearUp, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polygons[kMaxPathPolygons];
  int polygonCount = 0;
  const dtStatus status =
      impl_->query->findPath(startRef, endRef, start, end, &impl_->filter, polygons, &polygonCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polygonCount == 0) return false;
  float reached[3];
  dtVcopy(reached, end);
  // When the goal cannot be reached, Detour ends at the polygon that came closest to it. The route
  // then finishes at the point of that polygon nearest the goal, so the corners stay inside the
  // polygons found.
  const bool partial = polygons[polygonCount - 1] != endRef;
  if (partial) impl_->query->closestPointOnPoly(polygons[polygonCount - 1], end, reached, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  impl_->query->findStraightPath(start, reached, polygons, polygonCount, corners, nullptr, nullptr, &cornerCount,
                                 kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&corners[i * 3]));
  path.status = partial || dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavMeshPathStatus::PathPartial
                                                                     : NavMeshPathStatus::PathComplete;
  return !path.corners.empty();
}

// Adding an agent twice does nothing. Without a mesh it just waits in the list for Build.
void NavigationSystem::Add(NavMeshAgent& agent) {
  if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) != impl_->agents.end()) return;
  impl_->agents.push_back(&agent);
  if (IsBuilt()) Place(agent, Feet(agent));
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (impl_->crowd && agent.crowdIndex_ >= 0) {
    impl_->crowd->removeAgent(agent.crowdIndex_);
    impl_->rest.Disturb();
  }
  agent.crowdIndex_ = -1;
  std::erase(impl_->agents, &agent);
}

// Takes the agent out of the crowd first, so a failure leaves it outside. Its crowd target is lost
// with the old slot; a caller that wants it to go on must call Steer again.
bool NavigationSystem::Place(NavMeshAgent& agent, Vector3 position) {
  if (impl_->crowd && agent.crowdIndex_ >= 0) {
    impl_->crowd->removeAgent(agent.crowdIndex_);
    impl_->rest.Disturb();
  }
  agent.crowdIndex_ = -1;
  float onMesh[3];
  // Larger agents search further: a radius of 1.5 reaches 3 across, while 0.5 keeps the usual 2.
  if (!impl_->Nearest(position, std::max(agent.radius * 2, kNearAcross), std::max(agent.height, kNearUp), onMesh)) {
    if (!agent.reportedOffMesh_ && IsBuilt())
      Log::Error("navigation: the NavMeshAgent on '" + World::PathOf(agent.gameObject()) +
                 "' is off the navigation mesh at " + Where(position) + "; it stays where it is");
    // An agent is reported once, not on each try, until it is placed or tried while no mesh is
    // built.
    agent.reportedOffMesh_ = IsBuilt();
    return false;
  }
  const dtCrowdAgentParams params = ParamsOf(agent);
  impl_->rest.Disturb();
  agent.crowdIndex_ = impl_->crowd->addAgent(onMesh, &params);
  // A full crowd gives a negative index. This agent's index is still -1, so GrowCrowd does not try
  // to move it, and it is added afterwards.
  if (agent.crowdIndex_ < 0 && impl_->GrowCrowd()) agent.crowdIndex_ = impl_->crowd->addAgent(onMesh, &params);
  if (agent.crowdIndex_ < 0) {
    Log::Error("navigation: no room for another agent in the crowd of " + std::to_string(impl_->crowdSize) +
               " (out of memory?); the NavMeshAgent on '" + World::PathOf(agent.gameObject()) + "' stays where it is");
    return false;
  }
  agent.reportedOffMesh_ = false;
  agent.haltedInCrowd_ = false;
  agent.sentSpeed_ = params.maxSpeed;
  agent.sentAcceleration_ = params.maxAcceleration;
  agent.sentRadius_ = agent.radius;
  agent.sentHeight_ = agent.height;
  agent.sentAvoidance_ = agent.obstacleAvoidanceType;
  // Recorded together with the new position, so the next PrepareStep does not take this move for a
  // teleport.
  agent.placed_ = ToVector(onMesh);
  agent.transform().SetPosition(agent.placed_ + Vector3{0, agent.baseOffset, 0});
  return true;
}

// Does not store the destination: agent.destination_ must already hold it, since Build and
// PrepareStep steer again from there.
bool NavigationSystem::Steer(NavMeshAgent& agent, Vector3 destination) {
  if (agent.crowdIndex_ < 0) return false;
  float target[3];
  const dtPolyRef ref = impl_->Nearest(destination, kNearAcross, kNearUp, target);
  if (!ref) return false;
  // Cleared for a stopped agent too, so the next PrepareStep halts it and sets the flag, and a
  // later release is then noticed.
  agent.haltedInCrowd_ = false;
  agent.arrived_ = false;
  if (agent.isStopped) return true;  // it sets off when let go
  impl_->rest.Disturb();
  return impl_->crowd->requestMoveTarget(agent.crowdIndex_, ref, target);
}

// Drops the target but leaves the agent's flags alone; PrepareStep sets haltedInCrowd_ and
// FinishStep sets arrived_ after calling it.
void NavigationSystem::Halt(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  impl_->crowd->resetMoveTarget(agent.crowdIndex_);
  impl_->rest.Disturb();
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return 0;
  dtCrowdAgent* crowdAgent = impl_->crowd->getEditableAgent(agent.crowdIndex_);
  // A halted agent has no corridor to measure, so this is the straight line to its destination.
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_NONE)
    return Vector3::Distance(ToVector(crowdAgent->npos), agent.destination_);
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polygons[kMaxCorners];
  const int count = crowdAgent->corridor.findCorners(corners, flags, polygons, kMaxCorners, impl_->query.get(), &impl_->filter);
  float distance = 0;
  Vector3 from = ToVector(crowdAgent->npos);
  // Adds up the legs from the agent through each corner: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4)
  // gives 3 + 4 = 7.
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = ToVector(&corners[i * 3]);
    distance += Vector3::Distance(from, corner);
    from = corner;
  }
  // There may be no corners when the agent is already beside its target; the straight distance
  // stands in.
  return count > 0 ? distance : Vector3::Distance(from, ToVector(crowdAgent->corridor.getTarget()));
}

Vector3 NavigationSystem::Velocity(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0) return {};
  return ToVector(impl_->crowd->getAgent(agent.crowdIndex_)->vel);
}

void NavigationSystem::PrepareStep(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  // placed_ is where the crowd last left the feet, so a difference means other code moved the
  // object. Changing baseOffset shifts the feet and counts too.
  if (Vector3::Distance(Feet(agent), agent.placed_) > kTeleport) {
    if (!Place(agent, Feet(agent))) return;
    // Place lost the target. An agent that had arrived is not sent off again.
    if (agent.hasDestination_ && !agent.arrived_) Steer(agent, agent.destination_);
  }
  // Compares the settings as written, not as clamped, so a value out of range is not sent again at
  // every step.
  if (agent.speed != agent.sentSpeed_ || agent.acceleration != agent.sentAcceleration_ ||
      agent.radius != agent.sentRadius_ || agent.height != agent.sentHeight_ ||
      agent.obstacleAvoidanceType != agent.sentAvoidance_) {
    const dtCrowdAgentParams params = ParamsOf(agent);
    impl_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
    impl_->rest.Disturb();
    agent.sentSpeed_ = agent.speed;
    agent.sentAcceleration_ = agent.acceleration;
    agent.sentRadius_ = agent.radius;
    agent.sentHeight_ = agent.height;
    agent.sentAvoidance_ = agent.obstacleAvoidanceType;
  }
  // Acts only when isStopped changes; haltedInCrowd_ remembers what the crowd was told.
  if (agent.isStopped && !agent.haltedInCrowd_) {
    Halt(agent);
    agent.haltedInCrowd_ = true;
  } else if (!agent.isStopped && agent.haltedInCrowd_) {
    agent.haltedInCrowd_ = false;
    if (agent.hasDestination_ && !agent.arrived_) Steer(agent, agent.destination_);
  }
}

void NavigationSystem::FinishStep(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  const dtCrowdAgent& moved = *impl_->crowd->getAgent(agent.crowdIndex_);
  agent.placed_ = ToVector(moved.npos);
  agent.transform().SetPosition(agent.placed_ + Vector3{0, agent.baseOffset, 0});
  // Below 0.1 units a second across the ground the heading is mostly noise, so the agent keeps its
  // facing. Moving along +z gives 0 degrees, along +x 90.
  if (agent.updateRotation && moved.vel[0] * moved.vel[0] + moved.vel[2] * moved.vel[2] > 0.01f)
    agent.transform().SetRotation(Quaternion::Euler({0, std::atan2(moved.vel[0], moved.vel[2]) * 57.2957795f, 0}));
  if (!agent.hasDestination_ || agent.arrived_ || agent.haltedInCrowd_) return;
  // The floor of 0.01 lets an agent with a stoppingDistance of 0 arrive, as the distance may not
  // reach exactly zero.
  if (RemainingDistance(agent) <= std::max(agent.stoppingDistance, 0.01f)) {
    Halt(agent);
    agent.arrived_ = true;
  }
}

void NavigationSystem::OnFixedStep() {
  if (!impl_->crowd) return;
  // Walks a copy, so a change to the list during preparation does not upset the loop. Every agent
  // is prepared before the crowd is updated, and none is finished until after.
  for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(impl_->agents)) PrepareStep(*agent);
  impl_->rest.Update(*impl_->crowd, Time::fixedDeltaTime());
  for (NavMeshAgent* agent : impl_->agents) FinishStep(*agent);
}

}  // namespace torvu
