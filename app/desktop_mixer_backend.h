#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing the clip's
// 16-bit mono 22050 Hz samples, at the voice's volume times the master volume.
// The mixer has no pitch control, so pitch is not heard.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace torvu {

// A started mixer backend, on SDL's dummy driver when there is no sound
// device; null when not even that opens. `problem` gets the one line for the
// log when sound is off or goes to the dummy driver, and is left alone otherwise.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string* problem);

// While suspended (the window is away) every voice the game has not paused
// itself is paused and silent, and new ones start so; lifting it lets them
// go on. The game's own pauses and volumes stand throughout. Nothing for a
// backend that is not the mixer's.
void SetMixerSuspended(AudioBackend& backend, bool suspended);
bool IsMixerSuspended(const AudioBackend& backend);

}  // namespace torvu
