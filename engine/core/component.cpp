/*
 * Gives components their default frame hooks and passes their other requests to the current
 * engine's world or scheduler. Routines and delayed calls are registered with the component itself
 * as owner, which is how a later stop or cancel finds them. Those requests go through
 * Engine::Get(), which aborts the process when no engine is running.
 */
#include "engine/core/component.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace torvu {

Component::~Component() = default;

// Each default hook sets its own bit: kLateUpdate is 2, so LateUpdate adds 1u << 2 = 4.
void Component::FixedUpdate() { missingHooks_ |= 1u << kFixedUpdate; }
void Component::Update() { missingHooks_ |= 1u << kUpdate; }
void Component::LateUpdate() { missingHooks_ |= 1u << kLateUpdate; }
void Component::OnGUI() { missingHooks_ |= 1u << kOnGUI; }
Transform& Component::transform() const { return gameObject_->transform(); }
void Component::SetEnabled(bool enabled) { Engine::Get().world().SetEnabled(this, enabled); }
// gameObject_ is tested before it is used, so a component on no object simply counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

// An id of 0 means nothing was started. Only the object's activity is checked, not enabled_, so a
// disabled component can still start routines.
RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_) {
    Log::Error("routine not started: its component is on no object");
    return 0;
  }
  if (!gameObject_->activeInHierarchy()) {
    Log::Error("routine not started: its object '" + gameObject_->name + "' is inactive");
    return 0;
  }
  return Engine::Get().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Get().scheduler().Stop(id); }
void Component::StopAllCoroutines() { Engine::Get().scheduler().StopAll(this); }

void Component::Invoke(std::string key, std::function<void()> call, float delay) {
  // The last argument is the repeat rate; 0 asks for a single call.
  Engine::Get().scheduler().AddInvoke(this, std::move(key), std::move(call), delay, 0);
}
void Component::InvokeRepeating(std::string key, std::function<void()> call, float delay, float repeatRate) {
  if (repeatRate <= 0) Log::Error("InvokeRepeating needs a repeat rate above 0; calling once");
  Engine::Get().scheduler().AddInvoke(this, std::move(key), std::move(call), delay, repeatRate);
}
void Component::CancelInvoke(const std::string& key) { Engine::Get().scheduler().CancelInvoke(this, &key); }
void Component::CancelInvoke() { Engine::Get().scheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& key) const { return Engine::Get().scheduler().IsInvoking(this, key); }

}  // namespace torvu
