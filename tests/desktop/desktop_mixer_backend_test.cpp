/*
 * Plays synthesized tones through the SDL_mixer backend and checks what it reports about them. The
 * fixture opens a new backend for each test and builds the requests; the id that Play returns then
 * names the voice in later calls. The suspension test also asks SDL_mixer itself for its paused
 * channels, because the backend's own answer does not show a suspension to the game.
 */
#include "app/desktop_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"

namespace torvu {
namespace {

// The dummy audio driver plays in real time to no sound card.
class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when it initialises audio, so it must be set before the backend
    // opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = OpenMixerAudioBackend(&problem);
    // A fatal failure here keeps the test's body from running, so the tests use the backend
    // unchecked.
    ASSERT_NE(backend, nullptr) << problem;
    ASSERT_EQ(problem, "");
  }
  VoiceRequest Request(float seconds, bool loop) {
    ClipDescription tone;
    tone.duration = seconds;
    VoiceRequest request;
    request.clip = AudioClip::Synthesize(tone, "tone");
    request.clipName = "tone";
    request.loop = loop;
    return request;
  }
  std::string problem;
  std::unique_ptr<AudioBackend> backend;
};

TEST_F(MixerBackendTest, AVoicePausesResumesAndStops) {
  VoiceId voice = backend->Play(Request(1, true));
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->SetPaused(voice, true);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->SetPaused(voice, false);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->SetVolume(voice, 0.25f);
  backend->SetMasterVolume(0.5f);
  EXPECT_TRUE(backend->IsPlaying(voice)) << "a quieter voice still plays";
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(MixerBackendTest, AStoppedVoiceStaysStoppedWhenItsChannelPlaysAnother) {
  VoiceId first = backend->Play(Request(1, true));
  backend->Stop(first);
  VoiceId second = backend->Play(Request(1, true));  // takes the channel the first one left
  EXPECT_NE(first, second);
  EXPECT_FALSE(backend->IsPlaying(first));
  EXPECT_TRUE(backend->IsPlaying(second));
  backend->Stop(first);
  EXPECT_TRUE(backend->IsPlaying(second)) << "stopping a finished voice leaves the channel's new one alone";
}

TEST_F(MixerBackendTest, AShortClipEndsByItself) {
  VoiceId voice = backend->Play(Request(0.05f, false));
  ASSERT_TRUE(backend->IsPlaying(voice));
  // The tone lasts 0.05 s of real time; polling every 20 ms leaves early, while the 3 s limit
  // gives a slow machine slack.
  for (int waited = 0; waited < 3000 && backend->IsPlaying(voice); waited += 20) SDL_Delay(20);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(MixerBackendTest, NothingToPlayOrNoChannelLeftGivesNoVoice) {
  VoiceRequest nothing;
  EXPECT_EQ(backend->Play(nothing), 0u);
  EXPECT_EQ(backend->Play(Request(0, false)), 0u) << "a clip without samples";
  // Looping voices do not end by themselves, so each keeps its channel while the loop asks for
  // more.
  VoiceRequest loop = Request(1, true);
  int voices = 0;
  for (int i = 0; i < 40; ++i)
    if (backend->Play(loop) != 0) ++voices;
  EXPECT_GT(voices, 0);
  EXPECT_LT(voices, 40) << "the mixer's channels run out and later requests get none";
  EXPECT_FALSE(backend->IsPlaying(0));
}

// The window away: every voice pauses, new ones start paused, and coming
// back lets them go on, but a voice the game paused itself stays paused.
TEST_F(MixerBackendTest, SuspendingPausesEveryVoiceAndResumingKeepsTheGamesOwnPauses) {
  VoiceId music = backend->Play(Request(1, true));
  VoiceId pausedByTheGame = backend->Play(Request(1, true));
  backend->SetPaused(pausedByTheGame, true);
  // With -1 SDL_mixer counts the paused channels: one now, two once the music is suspended, three
  // with the late voice, and one again after resuming.
  ASSERT_EQ(Mix_Paused(-1), 1);
  SetMixerSuspended(*backend, true);
  EXPECT_TRUE(IsMixerSuspended(*backend));
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_TRUE(backend->IsPlaying(music)) << "to the game it still plays";
  VoiceId late = backend->Play(Request(1, true));
  ASSERT_NE(late, 0u);
  EXPECT_EQ(Mix_Paused(-1), 3) << "a voice asked for while away waits too";
  SetMixerSuspended(*backend, false);
  EXPECT_EQ(Mix_Paused(-1), 1);
  EXPECT_FALSE(backend->IsPlaying(pausedByTheGame));
  EXPECT_TRUE(backend->IsPlaying(late));
  backend->SetPaused(pausedByTheGame, false);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

}  // namespace
}  // namespace torvu
