#pragma once
// A sound the game plays: 16-bit mono samples, synthesised from a short
// description (a waveform with an envelope, or a little tune of notes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct ClipNote {
  float frequency = 0;     // Hz; 0 is a rest
  float endFrequency = 0;  // Hz; when above 0 the note glides to it
  float duration = 0.1f;   // seconds
};

struct ClipDescription {
  Waveform waveform = Waveform::Sine;
  // For noise, the rate at which the noise changes value: low rumbles, high hisses.
  float frequency = 440;   // Hz
  float endFrequency = 0;  // Hz; when above 0 the tone glides to it over the clip
  float duration = 0.2f;   // seconds
  float volume = 1;        // 0..1
  float attack = 0.005f;   // seconds of fade-in, at the start of the clip or of each note
  float decay = 0.05f;     // seconds of fade-out, at the end of the clip or of each note
  // When given, played one after another instead of `frequency` for `duration`.
  std::vector<ClipNote> notes;
};

// Clips are shared (made with make_shared): a playing voice keeps its clip alive.
// A clip keeps its description and synthesises its samples when they are
// first asked for, so a host that never plays them (headless) never makes them.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr int kSampleRate = 22050;
  static constexpr float kMaxSeconds = 30;

  std::string name;

  int frequency() const { return kSampleRate; }
  int channels() const { return 1; }
  // Known from the description, without synthesis.
  std::size_t sampleCount() const { return sampleCount_; }
  float length() const { return static_cast<float>(sampleCount_) / kSampleRate; }
  // Synthesised by the first call, which must come from the main thread.
  const std::vector<std::int16_t>& samples() const;
  bool synthesized() const { return synthesized_; }

  // Out-of-range values are clamped, so any description gives a playable clip.
  static std::shared_ptr<AudioClip> Synthesize(const ClipDescription& description, std::string name = "synthesized");
  // A description written as JSON (comments allowed); false with the field and the reason when it is wrong.
  static bool ParseDescription(std::string_view json, ClipDescription* description, std::string* error);
  // The asset loader: the asset audio/<name>.json gives a clip called <name>.
  static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error);

 private:
  ClipDescription description_;
  std::size_t sampleCount_ = 0;
  mutable std::vector<std::int16_t> samples_;
  mutable bool synthesized_ = false;
};

// "A4" -> 440, "C#5", "Eb3"; 0 when the name is not a note.
float NoteFrequency(std::string_view note);

}  // namespace torvu
