#pragma once
// Plays clips from an object: one main voice (Play, Stop, Pause) and any
// number of overlapping one-shots.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/scene/asset.h"

namespace torvu {

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // (Re)starts `clip` from its beginning on the main voice.
  void Play();
  // Plays `oneShotClip` once over whatever is playing, at `volumeScale` times the volume.
  void PlayOneShot(const Asset<AudioClip>& oneShotClip, float volumeScale = 1);
  // Stops the main voice and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Something of this source is sounding: the main voice or a one-shot.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  float EffectiveVolume(float scale = 1) const;
  VoiceRequest Request(const Asset<AudioClip>& played, float volumeScale, bool oneShot);
  std::string ComponentLabel() const;
  // Voices left from another backend or already ended are forgotten.
  void ForgetEndedVoices();
  template <class Call>
  void ForEachVoice(Call call);

  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  VoiceId mainVoice_ = 0;
  std::vector<OneShot> oneShots_;
  std::uint64_t generation_ = 0;
  std::uint64_t starts_ = 0;
  std::uint64_t stops_ = 0;
  float sentVolume_ = -1;
  bool paused_ = false;
};

}  // namespace torvu
