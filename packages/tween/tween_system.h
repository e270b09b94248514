#pragma once
// Ticks every playing tween once a frame, in game time or in real time.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace torvu {

class Tween;

class TweenSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;
  explicit TweenSystem(Engine& engine);
  static TweenSystem& Get() { return Engine::Get().Use<TweenSystem>(); }

  void Add(const std::shared_ptr<Tween>& tween);
  void OnFrameStart() override;
  std::size_t activeCount() const { return active_.size(); }
  // Tells this system from one of an earlier engine at the same address.
  std::uint64_t serial() const { return serial_; }

 private:
  void DropStopped();

  Engine& engine_;
  std::vector<std::weak_ptr<Tween>> active_;
  std::uint64_t serial_;
};

}  // namespace torvu
