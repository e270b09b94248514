#pragma once
// A backend without sound: it keeps account of what was played and lets each
// voice end after its clip's length in real time, for headless runs and tests.
#include <deque>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace torvu {

class NullAudioBackend final : public AudioBackend {
 public:
  // How many of the latest requests `played()` keeps.
  static constexpr std::size_t kPlayedKept = 4096;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void Update(double realTime) override;

  // The latest requests, oldest first; `playedCount()` counts every request ever made.
  const std::deque<VoiceRequest>& played() const { return played_; }
  std::uint64_t playedCount() const { return playedCount_; }
  // The requests made after the first `count` ever made (as many as are still kept).
  std::vector<VoiceRequest> PlayedSince(std::uint64_t count) const;
  std::size_t activeVoiceCount() const { return voices_.size(); }
  float masterVolume() const { return masterVolume_; }
  float VoiceVolume(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id;
    double remaining;  // real seconds left; ignored for a loop
    bool loop;
    bool paused = false;
    float volume;
  };
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);

  std::vector<Voice> voices_;  // playing or paused
  std::deque<VoiceRequest> played_;
  std::uint64_t playedCount_ = 0;
  VoiceId lastId_ = 0;
  double now_ = 0;
  bool clockStarted_ = false;
  float masterVolume_ = 1;
};

}  // namespace torvu
