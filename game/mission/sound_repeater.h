#pragma once
// A mode's ambient sound: when the mission starts, the mode's own sound,
// then a random clip of the pool at a steady interval for the rest of it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"

namespace torvu {

class SoundRepeater final : public Component {
 public:
  Ref<AudioSource> audioSource;
  float startTime = 0;  // before the first random clip
  float delayTime = 3;  // the interval is this plus 0, 1 or 2, drawn at each start
  Asset<AudioClip> mainModeSound;
  std::vector<Asset<AudioClip>> audioClips;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void OnGameStart();
  void PlayMainSound();
  void PlayRandomClip();
  void PlayClip(const Asset<AudioClip>& clip);
};

}  // namespace torvu
