/*
 * Checks how a clip description becomes sound: synthesis into mono 16-bit samples at 22050 a
 * second, reading descriptions from JSON, and the clips the game ships. Tone and Tune build
 * descriptions, while Peak and Crossings measure the result, standing in for loudness and pitch. A
 * clip knows its length from the start but makes its samples only when they are first asked for.
 * The last test reads the real audio folder through AssetFiles, so it depends on the game's assets
 * being reachable.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/assets/asset_files.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

int Peak(const AudioClip& clip) {
  int peak = 0;
  // Kept as int because the lowest sample, -32768, has no positive counterpart in 16 bits. A clip
  // without samples has peak 0.
  for (std::int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

int Peak(const AudioClip& clip, float fromSeconds, float toSeconds) {
  int peak = 0;
  const auto from = static_cast<std::size_t>(fromSeconds * AudioClip::kSampleRate);
  // The end is held to the clip's size, and a start beyond it leaves the loop nothing to do, so a
  // span outside the clip gives 0. For example, 0.1 to 0.2 s covers samples 2205 to 4409.
  const auto to = std::min(clip.samples().size(), static_cast<std::size_t>(toSeconds * AudioClip::kSampleRate));
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(clip.samples()[i])));
  return peak;
}

// Sign changes per second over [from, to): twice the pitch of a plain tone.
double Crossings(const AudioClip& clip, float fromSeconds, float toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * AudioClip::kSampleRate);
  const auto to = static_cast<std::size_t>(toSeconds * AudioClip::kSampleRate);
  int crossings = 0;
  // Starts one sample in, as each is compared with the one before; a sample of 0 counts as
  // positive. The span is used as given, so callers keep it inside the clip.
  for (std::size_t i = from + 1; i < to; ++i)
    if ((clip.samples()[i - 1] < 0) != (clip.samples()[i] < 0)) ++crossings;
  return crossings / static_cast<double>(toSeconds - fromSeconds);
}

ClipDescription Tone(Waveform waveform, float frequency, float seconds) {
  ClipDescription d;
  d.waveform = waveform;
  d.frequency = frequency;
  d.duration = seconds;
  return d;
}

// A ClipNote holds frequency, end frequency and duration, in that order. The notes decide pitch
// and length here, and a frequency of 0 is a rest.
ClipDescription Tune(std::vector<ClipNote> notes) {
  ClipDescription d;
  d.waveform = Waveform::Square;
  d.notes = std::move(notes);
  return d;
}

// ---- Synthesis ----

struct LengthCase {
  // Becomes part of the test's name, so GoogleTest allows only letters, digits and underscores in
  // it, and no two cases may share one.
  const char* name;
  ClipDescription description;
  std::size_t samples;
};

class ClipLength : public ::testing::TestWithParam<LengthCase> {};

// The length is known before synthesis, and synthesis keeps to it.
TEST_P(ClipLength, FollowsTheDescription) {
  auto clip = AudioClip::Synthesize(GetParam().description);
  EXPECT_NEAR(clip->length(), static_cast<float>(GetParam().samples) / 22050, 1e-6);
  // The order of these checks matters: length() leaves the clip unsynthesized, and the samples()
  // call on the next line is what makes the sound.
  EXPECT_FALSE(clip->synthesized());
  EXPECT_EQ(clip->samples().size(), GetParam().samples);
  EXPECT_TRUE(clip->synthesized());
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
}

// Half a second is 11025 samples. Both the 100 s tone and the forty notes of 1 s are cut to 30 s,
// which is 661500 samples, and a negative duration gives an empty clip instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ClipLength,
    ::testing::Values(LengthCase{"Tone", Tone(Waveform::Sine, 440, 0.5f), 11025},
                      LengthCase{"ShortNoise", Tone(Waveform::Noise, 8000, 0.02f), 441},
                      // Each note is rounded to whole samples on its own: 2205 + 1103 + 4410.
                      LengthCase{"Notes", Tune({{523, 0, 0.1f}, {0, 0, 0.05f}, {659, 0, 0.2f}}), 7718},
                      LengthCase{"TooLong", Tone(Waveform::Saw, 220, 100), 30 * 22050},
                      LengthCase{"TooManyNotes", Tune(std::vector<ClipNote>(40, ClipNote{440, 0, 1})), 30 * 22050},
                      LengthCase{"Negative", Tone(Waveform::Sine, 440, -1), 0}),
    [](const auto& info) { return info.param.name; });

class EveryWaveform : public ::testing::TestWithParam<Waveform> {};

TEST_P(EveryWaveform, IsAudibleAndFollowsTheVolume) {
  ClipDescription loud = Tone(GetParam(), 300, 0.3f);
  ClipDescription quiet = loud;
  // A quarter of the volume must give a quarter of the peak, within a twentieth of the loud one.
  // This holds for noise as well, because its samples repeat from one synthesis to the next.
  quiet.volume = 0.25f;
  const int loudPeak = Peak(*AudioClip::Synthesize(loud));
  const int quietPeak = Peak(*AudioClip::Synthesize(quiet));
  // Samples reach at most 32767, so this asks for well over half of full scale from every
  // waveform.
  EXPECT_GT(loudPeak, 20000);
  EXPECT_NEAR(quietPeak, loudPeak / 4, loudPeak / 20);
}

INSTANTIATE_TEST_SUITE_P(Waveforms, EveryWaveform,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw,
                                           Waveform::Noise));

TEST(ClipSynthesis, ToneHasItsPitch) {
  auto clip = AudioClip::Synthesize(Tone(Waveform::Sine, 441, 1));
  // A tone changes sign twice a cycle, so 441 Hz gives 882 a second. The first and last tenth are
  // left out to keep clear of the clip's ends.
  EXPECT_NEAR(Crossings(*clip, 0.1f, 0.9f), 882, 4);
}

TEST(ClipSynthesis, SweepGlidesToItsEndFrequency) {
  ClipDescription rising = Tone(Waveform::Sine, 200, 1);
  rising.endFrequency = 1600;
  auto clip = AudioClip::Synthesize(rising);
  // The glide is even in pitch, not in hertz: 200 to 1600 is a factor of 8, so after 0.1 s the
  // tone is at 200 * 8^0.1 = 246 Hz, or 492 crossings. A straight line would be at 340 Hz by then,
  // far outside the tolerance. The window is centred on the moment it tests.
  EXPECT_NEAR(Crossings(*clip, 0.05f, 0.15f), 2 * 200 * std::pow(8.0, 0.1), 20);
  // At 0.9 s the tone is near 1300 Hz, about 2600 crossings, so the allowance is wider.
  EXPECT_NEAR(Crossings(*clip, 0.85f, 0.95f), 2 * 200 * std::pow(8.0, 0.9), 60);
}

TEST(ClipSynthesis, EnvelopeFadesInAndOut) {
  // A square wave sits at its full height throughout, so its peak in a short window shows the
  // envelope directly.
  ClipDescription d = Tone(Waveform::Square, 440, 0.5f);
  d.attack = 0.1f;
  d.decay = 0.1f;
  auto clip = AudioClip::Synthesize(d);
  // With fades of 0.1 s at both ends of 0.5 s, the level is full from 0.1 to 0.4 s, and this
  // window lies well inside.
  const int full = Peak(*clip, 0.2f, 0.3f);
  EXPECT_GT(full, 30000);
  // After 0.01 s a fade of 0.1 s has come a tenth of the way, which is below an eighth.
  EXPECT_LT(Peak(*clip, 0, 0.01f), full / 8);
  EXPECT_LT(Peak(*clip, 0.49f, 0.5f), full / 8);
  // The loudest point of this window is its end, 0.05 s, halfway up the fade.
  EXPECT_NEAR(Peak(*clip, 0.04f, 0.05f), full / 2, full / 10);
}

TEST(ClipSynthesis, RestIsSilentAndEachNoteHasItsEnvelope) {
  auto clip = AudioClip::Synthesize(Tune({{440, 0, 0.1f}, {0, 0, 0.1f}, {440, 0, 0.1f}}));
  // Measured in the middle of the note, away from its own fades.
  EXPECT_GT(Peak(*clip, 0.03f, 0.07f), 20000);
  // The rest fills 0.1 to 0.2 s and must be exactly 0, with nothing of the first note ringing on.
  EXPECT_EQ(Peak(*clip, 0.1f, 0.2f), 0);
  EXPECT_GT(Peak(*clip, 0.23f, 0.27f), 20000);
  EXPECT_LT(Peak(*clip, 0.2f, 0.2005f), 5000);  // the third note fades in afresh
}

TEST(ClipSynthesis, SameDescriptionSameClipOtherDescriptionOtherClip) {
  ClipDescription base = Tone(Waveform::Noise, 4000, 0.2f);
  // Even noise must come out the same each time, so it cannot depend on a random source that
  // differs between runs or clips.
  EXPECT_EQ(AudioClip::Synthesize(base)->samples(), AudioClip::Synthesize(base)->samples());

  // Copies the base and changes one thing, so a pair that sounds alike points to the field that
  // synthesis ignored.
  auto with = [&base](auto change) {
    ClipDescription d = base;
    change(d);
    return d;
  };
  // "up" and "down" hold the same two notes in opposite order, so a clip must depend on their
  // order too.
  const std::map<std::string, ClipDescription> variants{
      {"base", base},
      {"rate", with([](ClipDescription& d) { d.frequency = 3000; })},
      {"waveform", with([](ClipDescription& d) { d.waveform = Waveform::Square; })},
      {"sweep", with([](ClipDescription& d) { d.endFrequency = 8000; })},
      {"decay", with([](ClipDescription& d) { d.decay = 0.15f; })},
      {"up", Tune({{523, 0, 0.1f}, {659, 0, 0.1f}})},
      {"down", Tune({{659, 0, 0.1f}, {523, 0, 0.1f}})},
  };
  for (const auto& [a, first] : variants) {
    for (const auto& [b, second] : variants) {
      // Takes each pair once and skips a variant against itself: 7 variants make 21 comparisons.
      if (a < b) {
        EXPECT_NE(AudioClip::Synthesize(first)->samples(), AudioClip::Synthesize(second)->samples()) << a << " " << b;
      }
    }
  }
}

TEST(ClipSynthesis, NoteNames) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
  // Octave numbers change at C, so C5 lies above A4 and C4 below it.
  EXPECT_NEAR(NoteFrequency("C5"), 523.25, 0.01);
  EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
  EXPECT_FLOAT_EQ(NoteFrequency("A#4"), NoteFrequency("Bb4"));
  // A semitone is a factor of 2^(1/12), about 1.0595, and A# and Bb are two names for the same
  // one.
  EXPECT_NEAR(NoteFrequency("A#4") / NoteFrequency("A4"), std::pow(2.0, 1.0 / 12), 1e-5);
  // A name that cannot be read gives 0, which is also the frequency of a rest, so a caller has to
  // refuse it, as the reader of descriptions does for "X9".
  for (const char* bad : {"", "A", "H4", "a4", "C10", "C#", "Cx4"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

// ---- Descriptions ----

TEST(ClipDescriptionText, ReadsEveryField) {
  ClipDescription d;
  std::string error;
  // The text holds a // comment, which the reader accepts although plain JSON has none. A note
  // gives either a name or a frequency, and may glide to an end frequency of its own.
  ASSERT_TRUE(AudioClip::ParseDescription(R"({
      // a coin
      "waveform": "triangle", "frequency": 880, "endFrequency": 1760, "duration": 0.3,
      "volume": 0.5, "attack": 0.01, "decay": 0.2,
      "notes": [{"note": "E5", "duration": 0.1}, {"frequency": 0, "duration": 0.05},
                {"frequency": 300, "endFrequency": 150, "duration": 0.2}]
    })", &d, &error)) << error;
  EXPECT_EQ(d.waveform, Waveform::Triangle);
  EXPECT_FLOAT_EQ(d.frequency, 880);
  EXPECT_FLOAT_EQ(d.endFrequency, 1760);
  EXPECT_FLOAT_EQ(d.duration, 0.3f);
  EXPECT_FLOAT_EQ(d.volume, 0.5f);
  EXPECT_FLOAT_EQ(d.attack, 0.01f);
  EXPECT_FLOAT_EQ(d.decay, 0.2f);
  ASSERT_EQ(d.notes.size(), 3u);
  EXPECT_FLOAT_EQ(d.notes[0].frequency, NoteFrequency("E5"));
  EXPECT_FLOAT_EQ(d.notes[1].frequency, 0);
  EXPECT_FLOAT_EQ(d.notes[2].endFrequency, 150);
  EXPECT_FLOAT_EQ(d.notes[2].duration, 0.2f);
}

struct BadText {
  const char* json;
  const char* reason;
};

class BadDescription : public ::testing::TestWithParam<BadText> {};

TEST_P(BadDescription, SaysWhichFieldAndWhy) {
  ClipDescription d;
  // A value no case contains, so a read that fails halfway and has already written something would
  // show.
  d.frequency = 123;
  std::string error;
  EXPECT_FALSE(AudioClip::ParseDescription(GetParam().json, &d, &error));
  // The expected reason is only a part of the message, so the cases can stop short of its full
  // wording.
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_FLOAT_EQ(d.frequency, 123) << "a failed read leaves the description alone";
}

// Length is judged over the whole clip: two notes of 20 s are each below 30 but last 40 together.
// A description that is too long is an error here, whereas Synthesize cuts it to 30 s. The
// trailing comma is refused even though comments are allowed.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadDescription,
    ::testing::Values(BadText{R"({"waveform": "sinus"})", "field 'waveform': must be sine, square"},
                      BadText{R"({"wavefrom": "sine"})", "field 'wavefrom': unknown field"},
                      BadText{R"({"frequency": "high"})", "field 'frequency': must be a number"},
                      BadText{R"({"frequency": 0})", "field 'frequency': must be above 0"},
                      BadText{R"({"duration": -0.5})", "field 'duration': must be above 0"},
                      BadText{R"({"duration": 31})", "field 'duration': the clip lasts longer than 30"},
                      BadText{R"({"volume": 1.5})", "field 'volume': must lie between 0 and 1"},
                      BadText{R"({"attack": -1})", "field 'attack': must lie between"},
                      BadText{R"({"notes": []})", "field 'notes': must be a list of at least one note"},
                      BadText{R"({"notes": [{"note": "C5"}]})", "field 'notes[0].duration': is missing"},
                      BadText{R"({"notes": [{"note": "C5", "duration": 0.1}, {"note": "X9", "duration": 0.1}]})",
                              "field 'notes[1].note': must be a note name"},
                      BadText{R"({"notes": [{"note": "C5", "frequency": 3, "duration": 0.1}]})",
                              "field 'notes[0]': needs exactly one of note"},
                      BadText{R"({"notes": [{"frequency": -3, "duration": 0.1}]})",
                              "field 'notes[0].frequency': must be at least 0"},
                      BadText{R"({"notes": [{"frequency": 3, "duration": 0.1, "volume": 1}]})",
                              "field 'notes[0].volume': unknown field"},
                      BadText{R"({"notes": [{"frequency": 3, "duration": 20}, {"frequency": 3, "duration": 20}]})",
                              "field 'notes': the clip lasts longer"},
                      BadText{R"([1, 2])", "a clip description is an object"},
                      BadText{R"({"waveform": "sine",})", "not valid JSON"}));

TEST(ClipLoader, ErrorsNameTheFile) {
  testing::TempAssets assets;
  assets.Write("audio/bad_click.json", R"({"waveform": "bell"})");
  std::string error;
  EXPECT_EQ(AudioClip::Load("audio/bad_click.json", &error), nullptr);
  // The message puts the file before the field, so a mistake can be found among many clips.
  EXPECT_NE(error.find("assets/audio/bad_click.json: field 'waveform'"), std::string::npos) << error;
  // A file that does not exist takes the same way out: a null clip and an error naming it.
  EXPECT_EQ(AudioClip::Load("audio/absent.json", &error), nullptr);
  EXPECT_NE(error.find("assets/audio/absent.json"), std::string::npos) << error;
}

// ---- The game's clips ----

TEST(GameClips, EveryDescriptionLoadsAsADistinctShortSound) {
  std::map<std::string, Asset<AudioClip>> clips;
  for (const std::string& path : AssetFiles::Files("audio")) {
    if (!path.ends_with(".json")) continue;
    std::string error;
    Asset<AudioClip> clip = Assets::Load<AudioClip>(path, &error);
    ASSERT_TRUE(clip) << path << ": " << error;
    // A clip is named after its file, without folder or extension.
    EXPECT_EQ(clip->name, std::filesystem::path(path).stem().string());
    // Measuring the peak also makes the samples, so each clip of the game is really synthesized
    // here, not just parsed.
    EXPECT_GT(Peak(*clip.get()), 3000) << path << " is nearly silent";
    EXPECT_LE(clip->length(), 12.0f) << path;
    // Compared only with the clips loaded before it, which covers each pair once. The clip is
    // stored after this loop, or it would be found equal to itself.
    for (const auto& [other, otherClip] : clips)
      EXPECT_NE(clip->samples(), otherClip->samples()) << path << " sounds the same as " << other;
    clips[path] = clip;
  }
  // Without this check an empty or misplaced audio folder would pass, as the loop above would have
  // nothing to test.
  EXPECT_FALSE(clips.empty()) << "no clip descriptions under " << AssetFiles::Shown("audio");
}

}  // namespace
}  // namespace torvu
