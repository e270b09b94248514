/*
 * Checks that ThanderMixture plays randomly chosen clips back to back through the AudioSource on
 * its object. The tests step the engine and read the null audio backend's record of started
 * voices, turning it into a list of start times and clip names. Gaps between starts are then
 * compared with clip lengths, and missing clips or a missing source must lead to an error.
 */
#include "game/presentation/thander_mixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

// Builds the clip in memory, so its exact length is known to the test and no sound file is needed.
Asset<AudioClip> Thunder(const std::string& name, float seconds) {
  ClipDescription description;
  description.waveform = Waveform::Noise;
  description.frequency = 80;
  description.duration = seconds;
  return Asset<AudioClip>("audio/" + name + ".json", AudioClip::Synthesize(description, name));
}

class ThunderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    storm = GameObject::Create("Storm");
    // Asleep until a test wakes it, so the clip list can be changed first.
    storm->SetActive(false);
    source = storm->AddComponent<AudioSource>();
    // Keeps the source from starting anything itself; each recorded start is then the mixture's
    // doing.
    source->playOnAwake = false;
    mixture = storm->AddComponent<ThanderMixture>();
    mixture->audioClips = {Thunder("rumble", 0.5f), Thunder("crack", 1.0f)};
  }
  struct Start {
    double at;
    std::string clip;
  };
  // Runs `seconds` of frames and notes when each clip was started.
  std::vector<Start> Run(double seconds) {
    std::vector<Start> starts;
    NullAudioBackend* backend = AudioSystem::Get().nullBackend();
    // The backend may not exist before the first frame. Counting then begins at 0, and it is
    // looked up again after each step until it is there.
    std::uint64_t seen = backend ? backend->playedCount() : 0;
    const double frame = 1.0 / 60;
    for (double t = 0; t < seconds; t += frame) {
      engine.Step(frame);
      if (!backend) backend = AudioSystem::Get().nullBackend();
      for (const VoiceRequest& request : backend->PlayedSince(seen)) starts.push_back({t, request.clipName});
      seen = backend->playedCount();
    }
    return starts;
  }

  Engine engine{7};
  GameObject* storm = nullptr;
  AudioSource* source = nullptr;
  ThanderMixture* mixture = nullptr;
};

TEST_F(ThunderTest, EachClipStartsAsTheOneBeforeEnds) {
  storm->SetActive(true);
  std::vector<Start> starts = Run(10);
  // Even if each clip were the 1 s one followed by the allowed two frames of gap, the tenth would
  // start at 9 * 1.033 = 9.3 s, inside the 10 s run.
  ASSERT_GE(starts.size(), 10u);
  EXPECT_LT(starts[0].at, 1.0 / 30);
  std::map<std::string, double> length = {{"rumble", 0.5}, {"crack", 1.0}};
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // Time between two starts less the earlier clip's length: negative means overlap, positive
    // means silence. The lower bound leaves room for rounding in the summed frame times.
    double gap = starts[i].at - starts[i - 1].at - length[starts[i - 1].clip];
    EXPECT_GE(gap, -1e-9) << "clip " << i << " cut the one before short";
    EXPECT_LE(gap, 2.0 / 60) << "clip " << i << " left a silence";
  }
}

TEST_F(ThunderTest, TheClipsAreChosenAtRandomAmongAll) {
  mixture->audioClips.push_back(Thunder("roll", 0.25f));
  storm->SetActive(true);
  std::map<std::string, int> chosen;
  // The three lengths average about 0.58 s, so 40 s hold nearly 70 starts, some 23 per clip; a
  // minimum of 5 leaves wide room for chance.
  for (const Start& start : Run(40)) ++chosen[start.clip];
  EXPECT_EQ(chosen.size(), 3u);
  for (const auto& [clip, count] : chosen) EXPECT_GE(count, 5) << clip;
}

TEST_F(ThunderTest, WithoutClipsOrASourceTheStormIsSilentAndSaysSoOnce) {
  testing::LogCapture log;
  mixture->audioClips.clear();
  storm->SetActive(true);
  EXPECT_TRUE(Run(1).empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "no thunder clips"), 1);

  GameObject* bare = GameObject::Create("BareStorm");
  // This object has clips but no AudioSource, so the complaint must be about the source.
  bare->AddComponent<ThanderMixture>()->audioClips = {Thunder("rumble", 0.5f)};
  engine.Step(1.0 / 60);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no sound source"));
}

}  // namespace
}  // namespace torvu
