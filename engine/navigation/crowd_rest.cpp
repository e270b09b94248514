#include "engine/navigation/crowd_rest.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <array>

namespace torvu {

namespace {

using Floats3 = std::array<float, 3>;
using Segment = std::array<float, 6>;

Floats3 Copy3(const float* v) { return {v[0], v[1], v[2]}; }

// A queue slot is freed this many updates after its request ends.
constexpr int kUpdatesAFailedRequestStays = 3;

}  // namespace

struct CrowdRest::Agent {
  int index = 0;
  unsigned char state = 0, targetState = 0;
  bool partial = false;
  Floats3 position{}, velocity{}, desired{}, planned{}, displacement{};
  float desiredSpeed = 0;
  std::vector<std::pair<int, float>> neighbours;
  Floats3 corridorPosition{}, corridorTarget{};
  dtPolyRef firstPolygon = 0;
  int pathCount = 0;
  Floats3 boundaryCenter{};
  std::vector<Segment> boundary;

  bool operator==(const Agent&) const = default;
};

void CrowdRest::Forget() {
  atRest_ = false;
  lastRequest_.clear();
  queued_.clear();
}

std::vector<CrowdRest::Agent> CrowdRest::Read(dtCrowd& crowd) {
  std::vector<Agent> agents;
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent& a = *crowd.getAgent(i);
    if (!a.active) continue;
    Agent& seen = agents.emplace_back();
    seen.index = i;
    seen.state = a.state;
    seen.targetState = a.targetState;
    seen.partial = a.partial;
    seen.position = Copy3(a.npos);
    seen.velocity = Copy3(a.vel);
    seen.desired = Copy3(a.dvel);
    seen.planned = Copy3(a.nvel);
    seen.displacement = Copy3(a.disp);
    seen.desiredSpeed = a.desiredSpeed;
    for (int n = 0; n < a.nneis; ++n) seen.neighbours.emplace_back(a.neis[n].idx, a.neis[n].dist);
    seen.corridorPosition = Copy3(a.corridor.getPos());
    seen.corridorTarget = Copy3(a.corridor.getTarget());
    seen.firstPolygon = a.corridor.getFirstPoly();
    seen.pathCount = a.corridor.getPathCount();
    seen.boundaryCenter = Copy3(a.boundary.getCenter());
    for (int s = 0; s < a.boundary.getSegmentCount(); ++s) {
      const float* segment = a.boundary.getSegment(s);
      seen.boundary.push_back({segment[0], segment[1], segment[2], segment[3], segment[4], segment[5]});
    }
  }
  return agents;
}

bool CrowdRest::AllStand(dtCrowd& crowd) {
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent& a = *crowd.getAgent(i);
    if (a.active && (a.state != DT_CROWDAGENT_STATE_WALKING || a.targetState != DT_CROWDAGENT_TARGET_NONE)) return false;
  }
  return true;
}

// Every path request is made inside an update and shows on its agent after it.
void CrowdRest::NoteRequests(dtCrowd& crowd) {
  lastRequest_.resize(static_cast<std::size_t>(crowd.getAgentCount()), DT_PATHQ_INVALID);
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent& a = *crowd.getAgent(i);
    std::uint32_t& last = lastRequest_[static_cast<std::size_t>(i)];
    if (!a.active || a.targetPathqRef == DT_PATHQ_INVALID || a.targetPathqRef == last) continue;
    last = a.targetPathqRef;
    queued_.push_back({last, 0});
  }
}

// A request still running or finished holds its slot, and each update works
// on it; one the queue reports failed may be failed or gone, and is certainly
// gone once the slot of a failed one would have been freed.
bool CrowdRest::QueueEmpty(dtCrowd& crowd) {
  const dtPathQueue& queue = *crowd.getPathQueue();
  std::erase_if(queued_, [&queue](Request& request) {
    if (!dtStatusFailed(queue.getRequestStatus(request.ref))) {
      request.failedUpdates = 0;
      return false;
    }
    return ++request.failedUpdates > kUpdatesAFailedRequestStays;
  });
  return queued_.empty();
}

void CrowdRest::Update(dtCrowd& crowd, float dt) {
  if (atRest_) {
    for (int i : standing_) crowd.getEditableAgent(i)->targetReplanTime += dt;
    return;
  }
  // A crowd with an agent on its way cannot come to rest in this update.
  const bool mayRest = AllStand(crowd);
  std::vector<Agent> before;
  if (mayRest) before = Read(crowd);
  crowd.update(dt, nullptr);
  NoteRequests(crowd);
  const bool queueEmpty = QueueEmpty(crowd);
  if (!mayRest || !queueEmpty || !AllStand(crowd)) return;
  const std::vector<Agent> after = Read(crowd);
  atRest_ = after == before;
  standing_.clear();
  for (const Agent& agent : after) standing_.push_back(agent.index);
}

}  // namespace torvu
