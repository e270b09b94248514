#pragma once
// What actually makes the sound: the host picks a backend (a null one that
// only keeps account, or the desktop's mixer) and the audio sources talk to it.
#include <cstdint>
#include <memory>
#include <string>

namespace torvu {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 is no voice

struct VoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  std::string clipName;
  std::string clipPath;  // the asset path, empty for a clip made in code
  std::string source;    // the name of the object whose source plays it
  std::string sourcePath;       // that object's path
  std::string sourceComponent;  // which source of the object: "AudioSource#2" is its second
  std::uint64_t starts = 0;     // plays the source has started, this one included
  std::uint64_t stops = 0;      // its voices it has cut short so far: a restart cuts, a one-shot overlaps
  float volume = 1;      // the source's volume times any one-shot scale, 0 when muted
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  std::uint64_t frame = 0;  // the frame it was asked in
  double time = 0;          // real seconds since start when it was asked
  float listenerVolume = 1; // the master volume at that moment
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Sounding now: false once stopped, paused or ended.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Once a frame, with the real seconds since start.
  virtual void Update(double realTime) { (void)realTime; }
};

}  // namespace torvu
