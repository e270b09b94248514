/*
 * Plays the engine's voices on a fixed set of SDL_mixer channels. Play gets a cached chunk for the
 * clip, starts it on a free channel and hands out a new voice number; later calls search for the
 * channel that still carries that number, so a call for a finished voice does nothing. Volumes and
 * pauses are kept here for each channel, beside one master volume and one suspended flag, and
 * ApplyVolume combines them for the mixer. OpenMixerAudioBackend opens the device before it makes
 * the backend, whose destructor closes it.
 */
#include "app/desktop_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "app/desktop_audio_device.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
constexpr int kChannels = 32;
constexpr int kChunkSamples = 1024;

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() : channelVoices_(kChannels, 0), channelVolumes_(kChannels, 1), channelPaused_(kChannels, false) {}
  ~MixerAudioBackend() override {
    // The order matters: channels stop reading the samples before the chunks go, and the chunks go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId Play(const VoiceRequest& request) override {
    Mix_Chunk* chunk = ChunkOf(request.clip);
    if (!chunk) return 0;
    // Channel -1 lets the mixer pick a free one, and it answers -1 when there is none. A loop
    // count of -1 repeats without end, while 0 plays the clip once.
    int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
      Log::Debug("no free mixer channel for " + request.clipName);
      return 0;
    }
    // Counting starts at 1, which leaves 0 to mean no voice. A reused channel gets a new number,
    // so the old voice no longer matches it.
    VoiceId voice = ++lastVoice_;
    channelVoices_[static_cast<std::size_t>(channel)] = voice;
    channelVolumes_[static_cast<std::size_t>(channel)] = request.volume;
    channelPaused_[static_cast<std::size_t>(channel)] = false;
    master_ = request.listenerVolume;
    // Only the mixer's pause is set, not channelPaused_, so that SetSuspended(false) will resume
    // this voice.
    if (suspended_) Mix_Pause(channel);
    ApplyVolume(channel);
    return voice;
  }

  void Stop(VoiceId voice) override {
    if (int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      channelVoices_[static_cast<std::size_t>(channel)] = 0;
      channelPaused_[static_cast<std::size_t>(channel)] = false;
    }
  }

  void SetPaused(VoiceId voice, bool paused) override {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    channelPaused_[static_cast<std::size_t>(channel)] = paused;
    // A voice the game resumes during a suspension stays paused in the mixer; the cleared flag
    // lets SetSuspended start it later.
    if (paused || suspended_) Mix_Pause(channel);
    else Mix_Resume(channel);
    ApplyVolume(channel);
  }

  void SetVolume(VoiceId voice, float volume) override {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    channelVolumes_[static_cast<std::size_t>(channel)] = volume;
    ApplyVolume(channel);
  }

  bool IsPlaying(VoiceId voice) const override {
    int channel = ChannelOf(voice);
    // A suspended voice still counts as playing, since only the game's own pause is looked at
    // here.
    return channel >= 0 && !channelPaused_[static_cast<std::size_t>(channel)];
  }

  void SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (int channel = 0; channel < kChannels; ++channel) {
      const auto index = static_cast<std::size_t>(channel);
      if (channelVoices_[index] == 0 || channelPaused_[index]) continue;
      if (suspended) Mix_Pause(channel);
      else Mix_Resume(channel);
      ApplyVolume(channel);
    }
  }
  bool suspended() const { return suspended_; }

  void SetMasterVolume(float volume) override {
    if (volume == master_) return;
    master_ = volume;
    for (int channel = 0; channel < kChannels; ++channel) ApplyVolume(channel);
  }

 private:
  // Entries stay until the backend is destroyed. Holding the clip keeps its samples alive for the
  // chunk, and keeps its address, the map's key, from passing to another clip.
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // the chunk's samples are the clip's own
    Mix_Chunk* chunk = nullptr;
  };

  // The channel still playing `voice`; -1 once it has moved on to another voice or ended.
  int ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    // A finished voice leaves its number in the table, so the mixer is asked as well. It counts a
    // paused channel as playing, so a paused voice can still be found and resumed.
    for (int channel = 0; channel < kChannels; ++channel)
      if (channelVoices_[static_cast<std::size_t>(channel)] == voice) return Mix_Playing(channel) ? channel : -1;
    return -1;
  }

  // The mixer stamps a pause with SDL's tick count and takes tick 0 as "not
  // paused", so a pause in the first millisecond after start would keep
  // playing: a paused channel is also silenced, and its state is our own.
  void ApplyVolume(int channel) {
    const auto index = static_cast<std::size_t>(channel);
    float volume = channelPaused_[index] || suspended_ ? 0.0f : Clamp01(channelVolumes_[index]) * Clamp01(master_);
    // Adding 0.5 rounds to the nearest of the mixer's steps from 0 to 128: volume 0.7 at master 1
    // gives 89.6, then 90.1, and is set as 90.
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  }

  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->sampleCount() == 0) return nullptr;
    auto& entry = chunks_[clip.get()];
    // A load that failed left a null chunk, so the next Play of that clip tries again.
    if (entry.clip == clip && entry.chunk) return entry.chunk;
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
    entry.clip = clip;
    // The device was opened in the clips' own format, so the samples play as they are.
    const std::vector<std::int16_t>& samples = clip->samples();
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
    // The mixer keeps this pointer and makes no copy. The length is in bytes: 22050 samples make
    // 44100.
    entry.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (!entry.chunk) Log::Error("clip " + clip->name + " cannot be played: " + Mix_GetError());
    return entry.chunk;
  }

  std::map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> channelVoices_;
  std::vector<float> channelVolumes_;
  std::vector<bool> channelPaused_;
  VoiceId lastVoice_ = 0;
  float master_ = 1;
  bool suspended_ = false;
};
}  // namespace

void SetMixerSuspended(AudioBackend& backend, bool suspended) {
  if (auto* mixer = dynamic_cast<MixerAudioBackend*>(&backend)) mixer->SetSuspended(suspended);
}

bool IsMixerSuspended(const AudioBackend& backend) {
  const auto* mixer = dynamic_cast<const MixerAudioBackend*>(&backend);
  return mixer && mixer->suspended();
}

std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string* problem) {
  // In the clips' own format, with no changes allowed: SDL converts for the device.
  AudioDeviceFormat format{AudioClip::kSampleRate, AUDIO_S16SYS, 1, kChunkSamples};
  OpenedAudioDevice device = OpenAudioDevice(format);
  if (!device.open) {
    *problem = "sound is off: " + device.problem;
    return nullptr;
  }
  if (!device.problem.empty()) *problem = "no sound device (" + device.problem + "): sound plays to SDL's dummy driver";
  // The backend's vectors are indexed by the mixer's channel numbers, so both sides must use the
  // same count.
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace torvu
