#pragma once
// Lets a crowd whose agents all stand still cost nothing. A crowd is at rest
// when its last update left everything an update reads as it was, every agent
// in it stands without a move request, its path queue holds no request and
// nothing has been asked of it since. Detour's update is a function of those
// alone, so another one would change nothing but each agent's replan clock:
// at rest the update is skipped and the clocks are advanced here instead.
#include <cstdint>
#include <vector>

class dtCrowd;

namespace torvu {

class CrowdRest {
 public:
  // Something was asked of the crowd: an agent added, removed, sent, stopped
  // or changed. Its next update runs.
  void Disturb() { atRest_ = false; }
  // A new crowd (or none): nothing known about it yet.
  void Forget();
  bool atRest() const { return atRest_; }

  // One step of the crowd: Detour's update, or at rest what it would have done.
  void Update(dtCrowd& crowd, float dt);

 private:
  struct Agent;  // what an update reads of one agent
  struct Request {
    std::uint32_t ref = 0;
    int failedUpdates = 0;  // a failed request stays in the queue for a few updates
  };

  static std::vector<Agent> Read(dtCrowd& crowd);
  void NoteRequests(dtCrowd& crowd);
  bool QueueEmpty(dtCrowd& crowd);
  static bool AllStand(dtCrowd& crowd);

  bool atRest_ = false;
  std::vector<int> standing_;               // at rest: the indices of the crowd's agents
  std::vector<std::uint32_t> lastRequest_;  // by agent index: the last path request seen
  std::vector<Request> queued_;             // requests that may still be in the path queue
};

}  // namespace torvu
