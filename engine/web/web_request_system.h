#pragma once
// The requests in flight, handed to the game at the start of a frame.
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace torvu {

class WebRequest;

class WebRequestSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  explicit WebRequestSystem(Engine&) {}
  // Cancels what is still in flight and waits for the workers.
  ~WebRequestSystem() override;

  // A run that must repeat exactly (the headless host) waits at the next
  // frame's start for every request made before it, however long the
  // network takes, so that a result always arrives in the frame after its
  // request. Otherwise a result arrives at the first frame start after it
  // came back.
  static void SetWaitForResults(bool wait);
  static bool WaitsForResults();

  void Add(std::shared_ptr<WebRequest> request);
  void OnFrameStart() override;
  std::size_t inFlight() const { return inFlight_.size(); }

 private:
  std::vector<std::shared_ptr<WebRequest>> inFlight_;
};

}  // namespace torvu
