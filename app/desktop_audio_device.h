#pragma once
// Opens SDL_mixer's audio device. SDL picks its driver as usual (SDL_AUDIODRIVER
// is honoured); when that driver has no device to play to, or its device does
// not open, the mixer plays to SDL's dummy driver instead, so the game sounds
// the same to itself on a machine without a sound card.
#include <string>

namespace torvu {

struct AudioDeviceFormat {
  int rate = 22050;
  unsigned short sdlFormat = 0;  // an SDL AUDIO_* sample format
  int channels = 1;
  int chunkSamples = 1024;
};

struct OpenedAudioDevice {
  bool open = false;
  std::string driver;   // the SDL driver that plays
  std::string problem;  // why the dummy driver plays, or why none does
};

// Starts SDL's audio subsystem and the mixer on it; the mixer's owner closes
// both (Mix_CloseAudio, SDL_QuitSubSystem) when `open`.
OpenedAudioDevice OpenAudioDevice(const AudioDeviceFormat& format);

}  // namespace torvu
