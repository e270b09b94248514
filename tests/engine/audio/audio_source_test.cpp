/*
 * Drives an AudioSource through a running Engine and checks what reaches the silent backend: which
 * voices were asked for, how long they last and at what volume. A test sets up the source, calls
 * Play or PlayOneShot, advances frames with RunFor, then reads isPlaying or the backend's played
 * list and voice count. The backend and the listener volume are reached through static calls, so
 * after a test swaps the backend, backend() looks up the new one. The script tests build on the
 * same fixture and read the same plays back through the sounds and expect-sound commands.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/script/script_commands.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// The path is built from the name, so "chime" gives "audio/chime.json"; tests rely on this when
// they compare clipPath or look a sound up by path.
Asset<AudioClip> Clip(const std::string& name, float seconds) {
  ClipDescription d;
  d.duration = seconds;
  return Asset<AudioClip>("audio/" + name + ".json", AudioClip::Synthesize(d, name));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // engine_ is a member and so is built before this body runs, which GameObject::Create relies on.
  // The fixture never deletes the two raw pointers.
  AudioSourceTest() {
    speaker_ = GameObject::Create("Speaker");
    source_ = speaker_->AddComponent<AudioSource>();
  }
  // Looked up on each call, not stored, so it follows SetBackend. The result is dereferenced
  // unchecked, so call it only while a null backend is installed.
  NullAudioBackend& backend() { return *AudioSystem::Get().nullBackend(); }
  // Rounds to the nearest whole number of frames, so a quotient like 26.999 still gives 27: 0.45 s
  // is 27 steps, 0.1 s is 6 and 0.25 s is 15.
  void RunFor(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) engine_.Step(kFrame);
  }

  Engine engine_;
  GameObject* speaker_;
  AudioSource* source_;
  Asset<AudioClip> halfSecond_ = Clip("chime", 0.5f);
};

class ClipEnds : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

// Sound runs in real time: a frozen game does not hold a clip back.
TEST_P(ClipEnds, AfterItsLengthInRealTime) {
  Time::SetTimeScale(GetParam());
  // One step before playing, so that the request is expected to carry frame 1.
  engine_.Step(kFrame);
  source_->clip = halfSecond_;
  source_->Play();
  ASSERT_EQ(backend().played().size(), 1u);
  const VoiceRequest& played = backend().played().back();
  EXPECT_EQ(played.clipName, "chime");
  EXPECT_EQ(played.clipPath, "audio/chime.json");
  EXPECT_EQ(played.source, "Speaker");
  EXPECT_FALSE(played.oneShot);
  EXPECT_FALSE(played.loop);
  EXPECT_EQ(played.frame, 1u);
  // 27 frames make 0.45 s, short of the 0.5 s clip; the 6 frames after that reach 0.55 s. The same
  // numbers must hold at time scale 0.
  RunFor(0.45);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(backend().activeVoiceCount(), 0u);
  EXPECT_FALSE(halfSecond_->synthesized()) << "the silent backend times a clip by its length alone";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ClipEnds, ::testing::Values(1.0f, 0.0f));

TEST_F(AudioSourceTest, ClipEndsOnTheFrameThatReachesItsLength) {
  source_->clip = Clip("tick", 0.1f);  // 2205 samples: a length just above 0.1 as a float
  source_->Play();
  // Five frames are about 0.083 s. The sixth reaches 0.1 s, a hair below the clip's float length,
  // and the clip must still end there and not one frame later.
  RunFor(5 * kFrame);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(kFrame);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  source_->clip = halfSecond_;
  source_->loop = true;
  source_->Play();
  EXPECT_TRUE(backend().played().back().loop);
  // Four times the clip's length, so a voice that did not loop would be long gone.
  RunFor(2);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(backend().activeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayRestarts) {
  source_->volume = 0.8f;
  source_->loop = true;  // one-shots never loop
  // The second argument scales the source's own volume: 0.8 * 0.5 gives the 0.4 expected below.
  source_->PlayOneShot(halfSecond_, 0.5f);
  RunFor(0.25);
  source_->PlayOneShot(halfSecond_);
  EXPECT_EQ(backend().activeVoiceCount(), 2u);
  const VoiceRequest& shot = backend().played().front();
  EXPECT_TRUE(shot.oneShot);
  EXPECT_FALSE(shot.loop);
  EXPECT_FLOAT_EQ(shot.volume, 0.4f);

  source_->clip = Clip("click", 0.1f);
  source_->Play();
  source_->Play();  // the second press restarts the main voice, it does not add one
  // Two one-shots and two Play calls make four requests, but the second Play replaces the first,
  // leaving two one-shots and one main voice.
  EXPECT_EQ(backend().played().size(), 4u);
  EXPECT_EQ(backend().activeVoiceCount(), 3u);
  // The first one-shot is now 0.55 s old and over, the second only 0.3 s. The 0.1 s click still
  // sounds because loop is set, which makes two voices.
  RunFor(0.3);  // the first one-shot has ended, the second goes on
  EXPECT_EQ(backend().activeVoiceCount(), 2u);
  EXPECT_TRUE(source_->isPlaying());
  // Stop ends the remaining one-shot as well as the main voice.
  source_->Stop();
  EXPECT_EQ(backend().activeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, HigherPitchEndsSooner) {
  source_->clip = Clip("long", 1);
  // At double pitch the 1 s clip lasts 0.5 s, so it still plays at 0.45 s and is over at 0.55 s.
  source_->pitch = 2;
  source_->Play();
  RunFor(0.45);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PausedClipStandsStill) {
  source_->clip = halfSecond_;
  source_->Play();
  RunFor(0.25);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  // Far longer than the clip, yet none of it counts. Play time goes 0.25 s before the pause, 0.45
  // s after the next 0.2 s, and past the end at 0.55 s.
  RunFor(2);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.2);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentAndSwitchingOffStopsIt) {
  source_->clip = halfSecond_;
  source_->SetEnabled(false);
  source_->Play();
  source_->PlayOneShot(halfSecond_);
  EXPECT_TRUE(backend().played().empty());

  source_->SetEnabled(true);
  source_->loop = true;
  source_->Play();
  source_->PlayOneShot(halfSecond_);
  // Switches off the object, not the component. No frame runs before the checks, so the voices
  // must be stopped by the call itself.
  speaker_->SetActive(false);
  EXPECT_EQ(backend().activeVoiceCount(), 0u);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenSwitchedOn) {
  GameObject* music = GameObject::Create("Music");
  // Switched off before the source is added, so the clip can be set before anything starts. Play
  // is never called here; activation alone must start the sound.
  music->SetActive(false);
  auto* source = music->AddComponent<AudioSource>();
  source->clip = halfSecond_;
  source->loop = true;
  EXPECT_TRUE(backend().played().empty());
  music->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(backend().played().back().source, "Music");
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  source_->clip = halfSecond_;
  source_->loop = true;
  source_->mute = true;
  source_->Play();
  EXPECT_FLOAT_EQ(backend().played().back().volume, 0);
  source_->mute = false;
  source_->volume = 0.3f;
  // The new volume is checked on the voice only after a step. Voice 1 is the one voice this test
  // starts.
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(backend().VoiceVolume(1), 0.3f);
}

TEST_F(AudioSourceTest, ListenerVolumeIsTheMasterVolume) {
  AudioListener::SetVolume(0);
  source_->PlayOneShot(halfSecond_);
  EXPECT_FLOAT_EQ(backend().played().back().listenerVolume, 0);
  EXPECT_FLOAT_EQ(backend().masterVolume(), 0);
  // Values outside 0 to 1 are clamped: 3 becomes 1 and -1 becomes 0.
  AudioListener::SetVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  AudioListener::SetVolume(-1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  AudioListener::SetVolume(0.5f);
  auto fresh = std::make_unique<NullAudioBackend>();
  // Taken before the move, since fresh is empty once SetBackend has the backend.
  NullAudioBackend* next = fresh.get();
  AudioSystem::Get().SetBackend(std::move(fresh));
  EXPECT_FLOAT_EQ(next->masterVolume(), 0.5f) << "a new backend starts at the master volume";
}

TEST_F(AudioSourceTest, ReplacedBackendForgetsOldVoices) {
  source_->clip = halfSecond_;
  source_->loop = true;
  source_->Play();
  AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>());
  // The looping voice belonged to the old backend, so the source must not report it as playing on
  // the new one, whose played list starts empty.
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(backend().played().size(), 1u);
}

// ---- Script commands ----

class SoundScript : public AudioSourceTest {
 protected:
  // Runs one command line and returns whether it succeeded. The result of Find is dereferenced at
  // once, so the text must begin with a registered command. Error text is dropped unless the
  // caller passes a string for it.
  bool Run(const std::string& text, std::string* error = nullptr) {
    ScriptLine line = ScriptLine::Parse(text);
    std::string ignored;
    return ScriptCommands::Find(line.words[0])->run(context_, line, error ? error : &ignored);
  }
  // Empties the stream first, so the result holds the output of this call alone.
  std::string Listed() {
    out_.str("");
    EXPECT_TRUE(Run("sounds"));
    return out_.str();
  }

  std::ostringstream out_;
  // Takes engine_ and out_, so both must be built earlier: engine_ in the base class, out_ just
  // above. The callback lets a command advance frames.
  ScriptContext context_{engine_, out_, kFrame, [this](int frames) {
                           for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
                         }};
};

TEST_F(SoundScript, SoundsListsWhatPlayedSinceTheLastCall) {
  EXPECT_EQ(Listed(), "");
  source_->PlayOneShot(Clip("coin_counter", 0.1f));
  source_->clip = Clip("button_click", 0.1f);
  source_->Play();
  // Each listing uses up its entries, but the counters run on: the one-shot is start 1, the click
  // start 2, and the later restart start 3 with stop 1.
  EXPECT_EQ(Listed(),
            "sound coin_counter Speaker AudioSource#1 one-shot starts=1 stops=0\n"
            "sound button_click Speaker AudioSource#1 play starts=2 stops=0\n");
  EXPECT_EQ(Listed(), "");
  source_->Play();
  EXPECT_EQ(Listed(), "sound button_click Speaker AudioSource#1 play starts=3 stops=1\n")
      << "the restart cut the voice still sounding";
}

TEST_F(SoundScript, EachPlayAnswersOneCheck) {
  source_->PlayOneShot(Clip("level_complete", 0.1f));
  source_->PlayOneShot(Clip("coin_counter", 0.1f));
  // Checks in a row share what played before them, in any order.
  EXPECT_TRUE(Run("expect-sound coin_counter"));
  EXPECT_TRUE(Run("expect-sound audio/level_complete.json"));
  std::string error;
  EXPECT_FALSE(Run("expect-sound coin_counter", &error)) << "played once, checked twice";
  EXPECT_NE(error.find("coin_counter"), std::string::npos);
  // The new frame ends the run of checks that share earlier plays, so level_complete must be
  // played again before it can be expected again.
  engine_.Step(kFrame);
  EXPECT_FALSE(Run("expect-sound level_complete")) << "a later check sees only later plays";
  source_->PlayOneShot(Clip("level_complete", 0.1f));
  engine_.Step(kFrame);
  EXPECT_TRUE(Run("expect-sound level_complete"));
  EXPECT_FALSE(Run("expect-sound button_click"));
}

TEST_F(SoundScript, CommandsNeedTheNullBackend) {
  // A backend of another type that keeps no record of plays, so the sounds command has nothing to
  // list and must fail with an error.
  class Silent final : public AudioBackend {
   public:
    VoiceId Play(const VoiceRequest&) override { return 1; }
    void Stop(VoiceId) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetMasterVolume(float) override {}
  };
  AudioSystem::Get().SetBackend(std::make_unique<Silent>());
  std::string error;
  EXPECT_FALSE(Run("sounds", &error));
  EXPECT_NE(error.find("null audio backend"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvu
