#pragma once
// A storm: thunder clips picked at random, each started as soon as the one
// before has ended, on the object's sound source.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"

namespace torvu {

class AudioSource;

class ThanderMixture final : public Component {
 public:
  std::vector<Asset<AudioClip>> audioClips;
  Ref<AudioSource> audioSource;  // the object's own, taken at start

  // Gives the source a clip chosen at random and plays it.
  void PlayRandom();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
  bool reported_ = false;
};

}  // namespace torvu
