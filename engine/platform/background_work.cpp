/*
 * Holds the process-wide atomic flag that chooses between inline work and worker threads.
 */
#include "engine/platform/background_work.h"

#include <atomic>

namespace torvu {

namespace {
std::atomic<bool> workRunsInline{false};
}  // namespace

void BackgroundWork::SetInline(bool inlineWork) { workRunsInline = inlineWork; }
bool BackgroundWork::Inline() { return workRunsInline; }

}  // namespace torvu
