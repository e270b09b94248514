#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing the clip's
// 16-bit mono 22050 Hz samples, at the voice's volume times the master volume.
// The mixer has no pitch control, so pitch is not heard.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace torvu {

// A started mixer backend; null with the reason when no audio device opens
// (SDL_AUDIODRIVER=dummy opens one without a sound card).
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string* error);

}  // namespace torvu
