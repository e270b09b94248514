#pragma once
// A sound the game plays: 16-bit mono samples, synthesised from a short
// description (a waveform with an envelope, or a little tune of notes).
#include <cstdint>
#include <filesystem>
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
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  static constexpr int kSampleRate = 22050;
  static constexpr float kMaxSeconds = 30;

  std::string name;
  std::vector<std::int16_t> samples;

  int frequency() const { return kSampleRate; }
  int channels() const { return 1; }
  float length() const { return static_cast<float>(samples.size()) / kSampleRate; }

  // Out-of-range values are clamped, so any description gives a playable clip.
  static std::shared_ptr<AudioClip> Synthesize(const ClipDescription& description, std::string name = "synthesized");
  // A description written as JSON (comments allowed); false with the field and the reason when it is wrong.
  static bool ParseDescription(std::string_view json, ClipDescription* description, std::string* error);
  // The asset loader: assets/audio/<name>.json gives a clip called <name>.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string* error);
};

// "A4" -> 440, "C#5", "Eb3"; 0 when the name is not a note.
float NoteFrequency(std::string_view note);

}  // namespace torvu
