/*
 * Forwards the listener's volume to the AudioSystem's master volume, so the component itself holds
 * no state.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(AudioListener) {}

float AudioListener::volume() { return AudioSystem::Get().masterVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetMasterVolume(volume); }

}  // namespace torvu
