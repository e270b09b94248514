/*
 * Turns a JSON description into a clip and, later, into samples. Load reads the asset,
 * ParseDescription checks it field by field, and Synthesize stores it with a sample count but
 * makes no sound data. The first call to samples() does that: SegmentsOf splits the description
 * into clamped tones and Render appends each in turn. Counting and rendering both go through
 * SegmentsOf and SampleCount, which keeps the length promised early equal to the length delivered.
 * At startup Load is registered as the loader for clips.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/asset_files.h"
#include "engine/scene/asset.h"

namespace torvu {

namespace {

using Json = nlohmann::json;
constexpr float kTwoPi = 6.28318530717958f;
constexpr float kNyquist = AudioClip::kSampleRate / 2.0f;

// ---- Synthesis ----

// The same noise on every run, so a synthesised clip is always the same clip.
class NoiseSource {
 public:
  // A linear congruential step that relies on unsigned wrap-around. The top 24 bits are used
  // because the low bits of such a generator repeat soon; dividing by 2^23 gives 0 to just under
  // 2, and subtracting 1 centres it on zero.
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 23) - 1.0f;
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// One tone or rest with its values already clamped by SegmentOf, so the rendering code doesn't
// check them again.
struct Segment {
  Waveform waveform;
  float startFrequency;
  float endFrequency;
  float seconds;
  float volume;
  float attack;
  float decay;
};

// `phase` is the position within one cycle, from 0 up to 1. Noise has no shape of its own and
// returns `held`, the value Render draws once per cycle.
float Wave(Waveform waveform, float phase, float held) {
  switch (waveform) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    case Waveform::Saw: return 2.0f * phase - 1.0f;
    case Waveform::Noise: return held;
  }
  return 0;
}

// Linear fade-in over `attack` and fade-out over the last `decay` seconds.
float Envelope(float t, float length, float attack, float decay) {
  // The lower of the two ramps wins, so fades that overlap meet in the middle: with length 0.1 and
  // both fades 0.08, the gain peaks at 0.625 when t is 0.05.
  float gain = 1;
  if (attack > 0) gain = std::min(gain, t / attack);
  if (decay > 0) gain = std::min(gain, (length - t) / decay);
  return std::clamp(gain, 0.0f, 1.0f);
}

// Glides by equal musical steps, the way a pitch bend sounds even.
float SweptFrequency(const Segment& s, float progress) {
  // An end frequency of 0 means no glide, and it would also break the ratio below.
  if (s.endFrequency <= 0 || s.startFrequency <= 0) return s.startFrequency;
  // From 440 to 880 Hz, halfway through gives about 622 Hz, half an octave up, and not 660.
  return s.startFrequency * std::pow(s.endFrequency / s.startFrequency, progress);
}

// Clamping first keeps the result within 16 bits; full scale is 32767 both ways, so -1 becomes
// -32767.
std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Rounds to the nearest sample: 0.2 seconds is 4410 samples.
std::size_t SampleCount(const Segment& s) {
  return static_cast<std::size_t>(std::lround(s.seconds * AudioClip::kSampleRate));
}

// Appends exactly SampleCount(s) samples to `out`. The noise source is passed along from segment
// to segment, so successive noise notes continue one sequence and don't repeat each other.
void Render(const Segment& s, NoiseSource& noise, std::vector<std::int16_t>& out) {
  const std::size_t count = SampleCount(s);
  const bool rest = s.startFrequency <= 0;
  float phase = 0;
  float held = noise.Next();
  for (std::size_t i = 0; i < count; ++i) {
    if (rest) {
      // A rest still writes its zeros, since the next note's start depends on them.
      out.push_back(0);
      continue;
    }
    const float t = static_cast<float>(i) / AudioClip::kSampleRate;
    const float frequency = SweptFrequency(s, static_cast<float>(i) / static_cast<float>(count));
    const float gain = Envelope(t, s.seconds, s.attack, s.decay) * s.volume;
    out.push_back(ToSample(Wave(s.waveform, phase, held) * gain));
    // The phase is added up step by step, not computed from t, so the wave stays continuous while
    // the frequency glides.
    phase += frequency / AudioClip::kSampleRate;
    // A finished cycle wraps the phase and draws the next noise value. At 11025 Hz the phase gains
    // a half per sample, so noise changes every second sample; at the full sample rate it changes
    // on each one.
    if (phase >= 1.0f || frequency >= AudioClip::kSampleRate) {
      phase -= std::floor(phase);
      held = noise.Next();
    }
  }
}

// A negative frequency becomes 0, which Render treats as a rest.
float ClampFrequency(float hz) { return std::clamp(hz, 0.0f, static_cast<float>(AudioClip::kSampleRate)); }

Segment SegmentOf(const ClipDescription& d, float frequency, float endFrequency, float seconds) {
  // Tones above the Nyquist limit would fold back as other pitches.
  const float limit = d.waveform == Waveform::Noise ? static_cast<float>(AudioClip::kSampleRate) : kNyquist;
  // A square wave asked for at 15000 Hz is held to 11025, while noise keeps 15000 because there
  // the number is only a rate of change.
  return Segment{d.waveform,
                 std::min(ClampFrequency(frequency), limit),
                 std::min(ClampFrequency(endFrequency), limit),
                 std::clamp(seconds, 0.0f, AudioClip::kMaxSeconds),
                 std::clamp(d.volume, 0.0f, 1.0f),
                 std::max(0.0f, d.attack),
                 std::max(0.0f, d.decay)};
}

// 30 seconds at 22050 samples each: 661500.
constexpr std::size_t kMaxSamples = static_cast<std::size_t>(AudioClip::kMaxSeconds * AudioClip::kSampleRate);

// The clip's tone, or its notes up to the one that reaches the longest clip.
std::vector<Segment> SegmentsOf(const ClipDescription& d) {
  if (d.notes.empty()) return {SegmentOf(d, d.frequency, d.endFrequency, d.duration)};
  std::vector<Segment> segments;
  std::size_t samples = 0;
  for (const ClipNote& note : d.notes) {
    // Stops once the limit is reached, however long the list is. The last note taken may run past
    // it, so callers trim the total themselves.
    if (samples >= kMaxSamples) break;
    segments.push_back(SegmentOf(d, note.frequency, note.endFrequency, note.duration));
    samples += SampleCount(segments.back());
  }
  return segments;
}

// ---- Reading descriptions ----

class DescriptionReader {
 public:
  explicit DescriptionReader(std::string* error) : error_(error) {}

  bool Read(const Json& root, ClipDescription* d) {
    if (!root.is_object()) return Fail("", "a clip description is an object of fields");
    for (const auto& [key, value] : root.items())
      if (!IsKnownField(key)) return Fail(key, "unknown field (waveform, frequency, endFrequency, duration, volume, "
                                               "attack, decay, notes)");
    // The chain stops at the first wrong field, so the message names that one, and `d` may then be
    // half filled. Fields left out keep their defaults. CheckLength comes last because it needs
    // the duration and the notes already read.
    return ReadWaveform(root, d) && Number(root, "frequency", &d->frequency, 0, false) &&
           Number(root, "endFrequency", &d->endFrequency, 0, false) &&
           Number(root, "duration", &d->duration, 0, false) && Range(root, "volume", &d->volume, 0, 1) &&
           Range(root, "attack", &d->attack, 0, AudioClip::kMaxSeconds) &&
           Range(root, "decay", &d->decay, 0, AudioClip::kMaxSeconds) && ReadNotes(root, d) && CheckLength(*d);
  }

 private:
  static bool IsKnownField(const std::string& key) {
    static const std::array<const char*, 8> known{"waveform", "frequency", "endFrequency", "duration",
                                                  "volume",   "attack",    "decay",        "notes"};
    return std::find(known.begin(), known.end(), key) != known.end();
  }

  // Returns false in every case so that a check can report and leave in one statement.
  bool Fail(const std::string& field, const std::string& reason) {
    if (error_) *error_ = field.empty() ? reason : "field '" + field + "': " + reason;
    return false;
  }

  bool ReadWaveform(const Json& root, ClipDescription* d) {
    auto it = root.find("waveform");
    if (it == root.end()) return true;
    static const std::array<std::pair<const char*, Waveform>, 5> names{{{"sine", Waveform::Sine},
                                                                        {"square", Waveform::Square},
                                                                        {"triangle", Waveform::Triangle},
                                                                        {"saw", Waveform::Saw},
                                                                        {"noise", Waveform::Noise}}};
    // A value that isn't a string falls through to the same message as an unknown name.
    if (it->is_string())
      for (const auto& [name, waveform] : names)
        if (it->get<std::string>() == name) {
          d->waveform = waveform;
          return true;
        }
    return Fail("waveform", "must be sine, square, triangle, saw or noise, not " + it->dump());
  }

  // A number above `floor` (or at it, when `floorAllowed`).
  bool Number(const Json& object, const std::string& field, float* out, float floor, bool floorAllowed,
              const std::string& place = "") {
    auto it = object.find(field);
    if (it == object.end()) return true;
    const std::string name = place + field;
    if (!it->is_number()) return Fail(name, "must be a number, not " + it->dump());
    // The check is made on the float, the value that gets stored: a number too small for a float
    // turns into 0 and is refused where 0 is.
    const float value = it->get<float>();
    if (value < floor || (value == floor && !floorAllowed))
      return Fail(name, (floorAllowed ? "must be at least " : "must be above ") + Text(floor));
    *out = value;
    return true;
  }

  bool Range(const Json& object, const std::string& field, float* out, float low, float high) {
    auto it = object.find(field);
    if (it == object.end()) return true;
    if (!it->is_number()) return Fail(field, "must be a number, not " + it->dump());
    const float value = it->get<float>();
    if (value < low || value > high) return Fail(field, "must lie between " + Text(low) + " and " + Text(high));
    *out = value;
    return true;
  }

  bool ReadNotes(const Json& root, ClipDescription* d) {
    auto it = root.find("notes");
    if (it == root.end()) return true;
    // An empty list is refused because elsewhere no notes means playing `frequency` for
    // `duration`.
    if (!it->is_array() || it->empty()) return Fail("notes", "must be a list of at least one note");
    for (std::size_t i = 0; i < it->size(); ++i) {
      ClipNote note;
      if (!ReadNote((*it)[i], "notes[" + std::to_string(i) + "].", &note)) return false;
      d->notes.push_back(note);
    }
    return true;
  }

  bool ReadNote(const Json& entry, const std::string& place, ClipNote* note) {
    // Drops the final dot: "notes[2]." prefixes a field's name, "notes[2]" names the note itself.
    const std::string where = place.substr(0, place.size() - 1);
    if (!entry.is_object()) return Fail(where, "a note is an object with note or frequency, and duration");
    for (const auto& [key, value] : entry.items())
      if (key != "note" && key != "frequency" && key != "endFrequency" && key != "duration")
        return Fail(place + key, "unknown field (note, frequency, endFrequency, duration)");
    if (!entry.contains("duration")) return Fail(place + "duration", "is missing");
    // Equal answers mean both fields are there or neither is, and either case is wrong.
    if (entry.contains("note") == entry.contains("frequency"))
      return Fail(where, "needs exactly one of note (\"C5\") or frequency (0 for a rest)");
    if (auto named = entry.find("note"); named != entry.end()) {
      // A value that isn't a string gets the same 0 as an unknown name, so one test catches both.
      note->frequency = named->is_string() ? NoteFrequency(named->get<std::string>()) : 0;
      if (note->frequency <= 0) return Fail(place + "note", "must be a note name such as \"C5\" or \"F#4\", not " +
                                                                 named->dump());
    }
    // With a note name given, `frequency` is absent and this first call leaves the named pitch
    // alone. Only here is 0 allowed, as a rest.
    return Number(entry, "frequency", &note->frequency, 0, true, place) &&
           Number(entry, "endFrequency", &note->endFrequency, 0, false, place) &&
           Number(entry, "duration", &note->duration, 0, false, place);
  }

  bool CheckLength(const ClipDescription& d) {
    float seconds = d.duration;
    if (!d.notes.empty()) {
      // With notes, the clip's own duration plays no part in its length.
      seconds = 0;
      for (const ClipNote& note : d.notes) seconds += note.duration;
    }
    if (seconds > AudioClip::kMaxSeconds)
      return Fail(d.notes.empty() ? "duration" : "notes", "the clip lasts longer than " +
                                                              Text(AudioClip::kMaxSeconds) + " seconds");
    return true;
  }

  static std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }

  std::string* error_;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Synthesize(const ClipDescription& description, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->description_ = description;
  std::size_t count = 0;
  for (const Segment& segment : SegmentsOf(description)) count += SampleCount(segment);
  // Two notes of 20 seconds count 882000 samples, which is cut to 661500.
  clip->sampleCount_ = std::min(count, kMaxSamples);
  return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (synthesized_) return samples_;
  synthesized_ = true;
  // A fresh source for each clip starts from the same seed, so a clip's noise doesn't depend on
  // which clips were made before it.
  NoiseSource noise;
  samples_.reserve(sampleCount_);
  for (const Segment& segment : SegmentsOf(description_)) Render(segment, noise, samples_);
  // Cuts off what the last note rendered beyond the limit, so the size agrees with sampleCount().
  samples_.resize(sampleCount_);
  return samples_;
}

bool AudioClip::ParseDescription(std::string_view json, ClipDescription* description, std::string* error) {
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  // Filled apart from the caller's description, which therefore stays untouched when a field is
  // wrong.
  ClipDescription parsed;
  if (!DescriptionReader(error).Read(root, &parsed)) return false;
  *description = std::move(parsed);
  return true;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!AssetFiles::Read(path, &text, error)) return nullptr;
  ClipDescription description;
  // Kept separate from `error` so that the asset's shown name can be put in front of it.
  std::string reason;
  if (!ParseDescription(text, &description, &reason)) {
    if (error) *error = AssetFiles::Shown(path) + ": " + reason;
    return nullptr;
  }
  // "audio/jump.json" gives a clip called "jump".
  return Synthesize(description, std::filesystem::path(path).stem().string());
}

// Accepts a capital letter A to G, an optional # or b, and a single octave digit. Anything else,
// "c4" or "C10" for instance, gives 0.
float NoteFrequency(std::string_view note) {
  static constexpr std::array<int, 7> kSemitoneOf{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  // Counted from C, where octave numbers change, so A is 9 and B is 11.
  int semitone = kSemitoneOf[static_cast<std::size_t>(note[0] - 'A')];
  std::size_t i = 1;
  if (note[i] == '#') ++semitone, ++i;
  else if (note[i] == 'b') --semitone, ++i;
  // Exactly one character must be left. For "C#" none is, and the length test returns before
  // note[i] would be read past the end.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0;
  // "A4" gives 12 * 5 + 9 = 69, the reference for 440 Hz; "C5" gives 72, three semitones higher,
  // about 523 Hz. "Cb4" gives 59, the same as "B3".
  const int midi = 12 * (note[i] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
[[maybe_unused]] const bool clipLoaderRegistered = [] {
  Assets::RegisterLoader<AudioClip>(&AudioClip::Load);
  return true;
}();
}  // namespace

}  // namespace torvu
