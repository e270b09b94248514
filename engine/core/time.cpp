/*
 * Advances a scaled and a real clock by one frame length, then grants fixed steps until fixed time
 * has caught up with scaled time. BeginFrame therefore comes before a frame's NextFixedStep calls.
 * The static readers narrow the engine's doubles to float.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace torvu {

namespace {
// Guards the fixed-step count against the rounding of summed frame times.
constexpr double kStepTolerance = 1e-9;
TimeState& State() { return Engine::Get().time(); }
}  // namespace

void TimeState::BeginFrame(double frameSeconds) {
  frameSeconds = std::max(0.0, frameSeconds);
  unscaledDeltaTime = frameSeconds;
  unscaledTime += frameSeconds;
  // The clamp comes before the scale and leaves real time alone: a 0.5 s stall at scale 2 with a
  // limit of 1/3 adds about 0.667 to game time and 0.5 to real time.
  deltaTime = (clampFrames ? std::min(frameSeconds, maximumDeltaTime) : frameSeconds) * timeScale;
  time += deltaTime;
  ++frameCount;
}

bool TimeState::NextFixedStep() {
  if (timeScale <= 0 || fixedDeltaTime <= 0) return false;
  // Time short of a full step carries over: from zero, a 0.05 s frame with 0.02 s steps grants two
  // and leaves 0.01.
  if (fixedTime + fixedDeltaTime > time + kStepTolerance) return false;
  fixedTime += fixedDeltaTime;
  ++fixedStepCount;
  return true;
}

float Time::deltaTime() {
  const auto& s = State();
  return static_cast<float>(s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::time() {
  const auto& s = State();
  return static_cast<float>(s.inFixedTimeStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.0f, seconds); }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace torvu
