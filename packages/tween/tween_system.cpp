/*
 * Advances the registered tweens at the start of each frame, then drops those that stopped or
 * died. It holds them weakly, so being listed keeps no tween alive.
 */
#include "packages/tween/tween_system.h"

#include <algorithm>

#include "packages/tween/tween.h"

namespace torvu {

namespace {
std::uint64_t lastSerial = 0;
}

// Serials start at 1, which leaves 0 to mean "not registered" in a tween.
TweenSystem::TweenSystem(Engine& engine) : engine_(engine), serial_(++lastSerial) {}

void TweenSystem::Add(const std::shared_ptr<Tween>& tween) { active_.push_back(tween); }

void TweenSystem::OnFrameStart() {
  const double scaled = engine_.time().deltaTime;
  const double real = engine_.time().unscaledDeltaTime;
  // By index and only those there now: a tween that ends may start others.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The lock keeps the tween alive through its own callbacks.
    std::shared_ptr<Tween> tween = active_[i].lock();
    if (tween && tween->registeredWith_ == serial_) tween->Advance(tween->realTime() ? real : scaled);
  }
  DropStopped();
}

void TweenSystem::DropStopped() {
  std::erase_if(active_, [this](const std::weak_ptr<Tween>& entry) {
    std::shared_ptr<Tween> tween = entry.lock();
    if (tween && tween->isPlaying()) return false;
    // Cleared so that the next Play adds it again.
    if (tween && tween->registeredWith_ == serial_) tween->registeredWith_ = 0;
    return true;
  });
}

}  // namespace torvu
