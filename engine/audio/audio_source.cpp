/*
 * Turns play, pause and stop calls into voices on the current backend and remembers their ids.
 * Play and PlayOneShot first drop ids that no longer count, then build a VoiceRequest and hand it
 * to AudioSystem, which returns the id to keep. An id means something only to the backend that
 * issued it, hence the generation checks. LateUpdate sends on volume and mute edits; pitch and
 * loop are read only when a voice starts.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <typeinfo>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(AudioSource) {
  type.Op("Play", &AudioSource::Play);
  type.Op("Stop", &AudioSource::Stop);
  type.Op("Pause", &AudioSource::Pause);
  type.Op("UnPause", &AudioSource::UnPause);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  VisitAsset(v, "clip", clip);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  v.Field("mute", mute);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Debug("audio: the source on '" + gameObject()->name + "' is disabled and cannot play");
    return;
  }
  AudioSystem& audio = AudioSystem::Get();
  ForgetEndedVoices();
  // ForgetEndedVoices has cleared a finished voice, so stops_ counts only clips cut short while
  // sounding or paused.
  if (mainVoice_) {
    audio.backend().Stop(mainVoice_);
    ++stops_;
  }
  mainVoice_ = 0;
  // mainVoice_ is already 0 here, so this resumes only the one-shots that were paused along with
  // it.
  if (paused_) UnPause();
  if (!clip) {
    Log::Debug("audio: the source on '" + gameObject()->name + "' has no clip to play");
    return;
  }
  mainVoice_ = audio.Play(Request(clip, 1, false));
  sentVolume_ = EffectiveVolume();
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Debug("audio: the source on '" + gameObject()->name + "' is disabled and cannot play");
    return;
  }
  if (!oneShotClip) {
    Log::Error("audio: PlayOneShot on '" + gameObject()->name + "' without a clip");
    return;
  }
  AudioSystem& audio = AudioSystem::Get();
  ForgetEndedVoices();
  // The scale is kept beside the voice because LateUpdate needs it to work out the one-shot's
  // level again.
  oneShots_.push_back({audio.Play(Request(oneShotClip, volumeScale, true)), volumeScale});
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Find()) {
    ForgetEndedVoices();  // only what still sounds is cut short
    ForEachVoice([this, audio](VoiceId v) {
      audio->backend().Stop(v);
      ++stops_;
    });
  }
  mainVoice_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio || paused_) return;
  ForgetEndedVoices();
  ForEachVoice([audio](VoiceId v) { audio->backend().SetPaused(v, true); });
  paused_ = true;
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio || !paused_) return;
  // After a backend swap an old id could match a voice of the new backend, so then only the flag
  // is reset.
  if (generation_ == audio->backendGeneration())
    ForEachVoice([audio](VoiceId v) { audio->backend().SetPaused(v, false); });
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Find();
  // Being const, this cannot drop stale ids as the other methods do, so it compares the generation
  // itself.
  if (!audio || generation_ != audio->backendGeneration()) return false;
  const AudioBackend& backend = audio->backend();
  if (mainVoice_ && backend.IsPlaying(mainVoice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&backend](const OneShot& s) { return backend.IsPlaying(s.voice); });
}

// Volume and mute changed while playing reach the voices at the end of the frame.
void AudioSource::LateUpdate() {
  if (mainVoice_ == 0 && oneShots_.empty()) return;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  ForgetEndedVoices();
  const float now = EffectiveVolume();
  // sentVolume_ starts at -1, below any level, so a source that has only played one-shots still
  // sends once.
  if (now == sentVolume_) return;
  sentVolume_ = now;
  if (mainVoice_) audio->backend().SetVolume(mainVoice_, now);
  for (const OneShot& shot : oneShots_) audio->backend().SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
}

// The clamp comes before the scale, so volume 3 at scale 0.5 gives 0.5, not 1.
float AudioSource::EffectiveVolume(float scale) const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale; }

// Counts components of exactly this type in the object's order, from 1, so the second of two
// sources gets #2 whatever other components sit between them.
std::string AudioSource::ComponentLabel() const {
  const ComponentType* type = Registry::Get().Of(*this);
  int ordinal = 0;
  for (const auto& owned : gameObject()->components()) {
    const Component& component = *owned;  // not inside typeid, where Clang warns about the call
    if (typeid(component) == typeid(*this)) ++ordinal;
    if (&component == this) break;
  }
  return (type ? type->name : std::string("AudioSource")) + "#" + std::to_string(ordinal);
}

VoiceRequest AudioSource::Request(const Asset<AudioClip>& played, float volumeScale, bool oneShot) {
  VoiceRequest request;
  request.clip = played->weak_from_this().lock();
  request.clipName = played->name;
  request.clipPath = played.path();
  request.source = gameObject()->name;
  request.sourcePath = World::PathOf(gameObject());
  request.sourceComponent = ComponentLabel();
  // The start count includes this request: a first Play carries starts 1 and stops 0, and a
  // restart that cuts it short carries 2 and 1.
  request.starts = ++starts_;
  request.stops = stops_;
  request.volume = EffectiveVolume(volumeScale);
  request.pitch = pitch;
  request.loop = loop && !oneShot;
  request.oneShot = oneShot;
  return request;
}

void AudioSource::ForgetEndedVoices() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  // generation_ starts at 0 and the system's at 1, so the first call takes this branch and adopts
  // the backend. It comes before the paused check so that a swap clears paused voices too.
  if (generation_ != audio->backendGeneration()) {
    generation_ = audio->backendGeneration();
    mainVoice_ = 0;
    oneShots_.clear();
    paused_ = false;
    return;
  }
  if (paused_) return;  // paused voices read as not playing but are still there
  const AudioBackend& backend = audio->backend();
  std::erase_if(oneShots_, [&backend](const OneShot& s) { return !backend.IsPlaying(s.voice); });
  if (mainVoice_ && !backend.IsPlaying(mainVoice_)) mainVoice_ = 0;
}

template <class Call>
void AudioSource::ForEachVoice(Call call) {
  if (mainVoice_) call(mainVoice_);
  for (const OneShot& shot : oneShots_) call(shot.voice);
}

}  // namespace torvu
