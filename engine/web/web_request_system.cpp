/*
 * Keeps a shared reference to each request in flight and, at frame start, drops those whose result
 * has been collected. One process-wide flag decides whether that step blocks on the workers.
 */
#include "engine/web/web_request_system.h"

#include <algorithm>
#include <atomic>

#include "engine/web/web_request.h"

namespace torvu {

namespace {
std::atomic<bool> waitForResults{false};
}

void WebRequestSystem::SetWaitForResults(bool wait) { waitForResults = wait; }
bool WebRequestSystem::WaitsForResults() { return waitForResults; }

WebRequestSystem::~WebRequestSystem() {
  // Cancelling all before waiting for any lets the workers wind down side by side.
  for (auto& request : inFlight_) request->Cancel();
  for (auto& request : inFlight_) request->Collect(true);
}

void WebRequestSystem::Add(std::shared_ptr<WebRequest> request) { inFlight_.push_back(std::move(request)); }

void WebRequestSystem::OnFrameStart() {
  const bool wait = WaitsForResults();
  std::erase_if(inFlight_, [wait](const std::shared_ptr<WebRequest>& request) { return request->Collect(wait); });
}

}  // namespace torvu
