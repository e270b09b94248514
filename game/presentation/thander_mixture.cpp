/*
 * Start finds the object's AudioSource, and Update calls PlayRandom whenever that source is idle.
 * PlayRandom is also a named operation, so a scene can change the clip early.
 */
#include "game/presentation/thander_mixture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void ThanderMixture::Start() {
  // Replaces any source the field held before.
  audioSource = gameObject()->GetComponent<AudioSource>();
  if (!audioSource) LogError(this, "no sound source on the object; the storm is silent");
}

void ThanderMixture::Update() {
  AudioSource* source = audioSource.get();
  if (source && !source->isPlaying()) PlayRandom();
}

void ThanderMixture::PlayRandom() {
  AudioSource* source = audioSource.get();
  if (!source || audioClips.empty()) {
    // An idle source brings Update here every frame, so reported_ lets one error through and then
    // silences this one and the missing-clip one alike.
    if (!reported_) LogError(this, source ? "no thunder clips (audioClips)" : "no sound source to play thunder on");
    reported_ = true;
    return;
  }
  const Asset<AudioClip>& chosen = *Random::Presentation().Pick(audioClips);
  // A list with entries can still hold an empty one; nothing plays, and the next Update picks
  // again.
  if (!chosen) {
    if (!reported_) LogError(this, "a thunder clip is missing (audioClips)");
    reported_ = true;
    return;
  }
  source->clip = chosen;
  source->Play();
}

void ThanderMixture::VisitFields(FieldVisitor& v) {
  v.Field("audioClips", audioClips);
  v.Field("audioSource", audioSource);
}

TORVU_COMPONENT(ThanderMixture) {
  type.Op("PlayRandom", &ThanderMixture::PlayRandom);
  type.Rule([](const ThanderMixture& storm, TableCheck& check) { check.NotEmpty("audioClips", storm.audioClips); });
}

}  // namespace torvu
