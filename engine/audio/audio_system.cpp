/*
 * Owns the backend and passes it plays, the master volume and, at each frame start, the unscaled
 * clock. SetBackend can replace it while sources hold voices; the raised generation tells them
 * their ids are void.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"

namespace torvu {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  backend_ = std::move(backend);
  // The new backend gets the present level and time at once, rather than at the next volume change
  // or frame.
  backend_->SetMasterVolume(masterVolume_);
  backend_->Update(engine_.time().unscaledTime);
  ++generation_;
}

NullAudioBackend* AudioSystem::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(masterVolume_);
}

VoiceId AudioSystem::Play(VoiceRequest request) {
  request.frame = engine_.time().frameCount;
  request.time = engine_.time().unscaledTime;
  request.listenerVolume = masterVolume_;
  return backend_->Play(request);
}

void AudioSystem::OnFrameStart() { backend_->Update(engine_.time().unscaledTime); }

}  // namespace torvu
