#pragma once
// Game and real time as the frame loop advances them.
#include <cstdint>

namespace torvu {

struct TimeState {
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  // A frame timed by the wall clock is clamped to maximumDeltaTime (a stall
  // must not throw the game forward); a host that steps by a fixed frame time
  // asked for that time exactly and turns the clamp off.
  bool clampFrames = true;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;            // scaled seconds since start
  double unscaledTime = 0;    // real seconds of frames since start
  double fixedTime = 0;       // scaled time of the last fixed step
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  bool inFixedTimeStep = false;

  // Starts a frame that took `frameSeconds` of real time.
  void BeginFrame(double frameSeconds);
  // True while another fixed step is due in this frame; advances fixed time.
  bool NextFixedStep();
};

// The game's view of time, as the components read it.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static std::uint64_t frameCount();
};

}  // namespace torvu
