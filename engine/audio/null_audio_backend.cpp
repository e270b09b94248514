/*
 * Simulates playback by counting down each voice's remaining seconds in Update and erasing it when
 * they run out. Play logs the request and adds a voice; the other calls look voices up by id, and
 * an unknown id is ignored or reads as silent.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace torvu {

namespace {
// A pitch near 0 would make a clip last for ever.
constexpr float kLowestPitch = 0.01f;
// Clip lengths are floats: frame times that add up to one must count as reaching it.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
  played_.push_back(request);
  ++playedCount_;
  if (played_.size() > kPlayedKept) played_.pop_front();
  // Without this, a play made before the first Update would lose the whole clock reading at that
  // Update, since now_ starts at 0.
  if (!clockStarted_) {
    now_ = request.time;
    clockStarted_ = true;
  }
  const double length = request.clip ? request.clip->length() : 0.0;
  // The sign of the pitch is dropped: a 1 second clip lasts 0.5 seconds at pitch -2 and 100
  // seconds at pitch 0.
  const double pitch = std::max(kLowestPitch, std::fabs(request.pitch));
  voices_.push_back(Voice{++lastId_, length / pitch, request.loop, false, request.volume});
  return lastId_;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

void NullAudioBackend::Update(double realTime) {
  const double elapsed = clockStarted_ ? std::max(0.0, realTime - now_) : 0.0;
  now_ = realTime;
  clockStarted_ = true;
  for (Voice& v : voices_)
    if (!v.paused) v.remaining -= elapsed;
  // A loop's remaining time may fall below zero, but it is not tested, so the voice stays until
  // Stop.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= kTimeTolerance; });
}

std::vector<VoiceRequest> NullAudioBackend::PlayedSince(std::uint64_t count) const {
  // With 5000 plays made and 4096 kept, firstKept is 904: a count of 1000 skips 96 entries, and a
  // count of 100 returns all 4096.
  const std::uint64_t firstKept = playedCount_ - played_.size();
  const std::uint64_t from = std::max(count, firstKept);
  if (from >= playedCount_) return {};
  return {played_.begin() + static_cast<std::ptrdiff_t>(from - firstKept), played_.end()};
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

}  // namespace torvu
