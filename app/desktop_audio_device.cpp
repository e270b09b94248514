#include "app/desktop_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace torvu {

namespace {
constexpr const char* kDummyDriver = "dummy";

std::string CurrentDriver() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

// Opens the mixer on the driver SDL starts; false with the reason. A driver
// that lists no output device is not asked to open one: ALSA without a sound
// card fails that open only after printing a screen of errors.
bool OpenOnStartedDriver(const AudioDeviceFormat& format, std::string* problem) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *problem = SDL_GetError();
    return false;
  }
  if (SDL_GetNumAudioDevices(0) == 0) {
    *problem = CurrentDriver() + " lists no output device";
  } else if (Mix_OpenAudioDevice(format.rate, format.sdlFormat, format.channels, format.chunkSamples, nullptr, 0) != 0) {
    *problem = Mix_GetError();
  } else {
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
}  // namespace

OpenedAudioDevice OpenAudioDevice(const AudioDeviceFormat& format) {
  OpenedAudioDevice device;
  if (OpenOnStartedDriver(format, &device.problem)) {
    device.open = true;
    device.driver = CurrentDriver();
    device.problem.clear();
    return device;
  }
  // Over any SDL_AUDIODRIVER of the environment, for this one start only.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
  std::string dummyProblem;
  device.open = OpenOnStartedDriver(format, &dummyProblem);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (device.open) device.driver = CurrentDriver();
  else device.problem += "; the dummy driver: " + dummyProblem;
  return device;
}

}  // namespace torvu
