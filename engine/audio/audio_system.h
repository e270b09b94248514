#pragma once
// The engine's audio: the backend the host chose (the null one unless told
// otherwise) and the master volume every sound is heard at.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace torvu {

class NullAudioBackend;

class AudioSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Audio;
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  static AudioSystem& Get() { return Engine::Get().Use<AudioSystem>(); }
  // Null when no sound has been asked for yet.
  static AudioSystem* Find() { return Engine::HasCurrent() ? Engine::Get().Find<AudioSystem>() : nullptr; }

  // Voices of the old backend are stopped; sources forget them.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The backend when it is the null one, for scripts and tests that read what played.
  NullAudioBackend* nullBackend();

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // Stamps the request with the frame, the real time and the master volume, and plays it.
  VoiceId Play(VoiceRequest request);
  // Changes each time the backend is replaced, so sources can tell stale voices.
  std::uint64_t backendGeneration() const { return generation_; }

  void OnFrameStart() override;

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1;
  std::uint64_t generation_ = 1;
};

}  // namespace torvu
