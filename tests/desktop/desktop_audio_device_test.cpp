/*
 * Checks which audio driver opens for a given SDL_AUDIODRIVER and what is reported about it. The
 * parameterised test covers the dummy driver, an unknown name and ALSA; a second test opens the
 * device twice in a row. Each successful open is paired with closing the mixer and quitting the
 * audio subsystem, so the next one starts afresh.
 */
#include "app/desktop_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace torvu {
namespace {

struct DriverCase {
  const char* asked;  // SDL_AUDIODRIVER
  const char* plays;  // the driver expected to play, or null when the machine decides
};

class AudioDeviceTest : public ::testing::TestWithParam<DriverCase> {
 protected:
  void TearDown() override {
    // Also runs after a failed assertion, when there may be nothing to close.
    if (device.open) {
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  OpenedAudioDevice device;
};

// ALSA on a machine without a sound card lists no device: the dummy driver
// plays, and ALSA's library never gets the chance to print its errors.
TEST_P(AudioDeviceTest, SomeDriverAlwaysPlaysAndNoDriverLibraryPrints) {
  setenv("SDL_AUDIODRIVER", GetParam().asked, 1);
  ::testing::internal::CaptureStderr();
  device = OpenAudioDevice({22050, AUDIO_S16SYS, 1, 1024});
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // An assertion, because the checks below mean nothing without an open device.
  ASSERT_TRUE(device.open) << device.problem;
  EXPECT_EQ(printed, "");
  EXPECT_EQ(device.driver, SDL_GetCurrentAudioDriver());
  if (GetParam().plays) {
    EXPECT_EQ(device.driver, GetParam().plays);
  }
  const bool standIn = device.driver == "dummy" && GetParam().asked != std::string("dummy");
  EXPECT_EQ(device.problem.empty(), !standIn) << "a reason is given exactly when the dummy driver stands in";
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceTest,
                         ::testing::Values(DriverCase{"dummy", "dummy"}, DriverCase{"no-such-driver", "dummy"},
                                           DriverCase{"alsa", nullptr}),
                         [](const auto& info) {
                           std::string name;
                           // Test names may not contain dashes, so "no-such-driver" becomes
                           // "no_such_driver".
                           for (char c : std::string(info.param.asked)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

TEST(AudioDeviceTest, TheDummyDriverStandsInForOneStartOnly) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The variable is set only once, before the loop: had the first start left the dummy driver
  // selected, the second would report no problem.
  for (int start = 0; start < 2; ++start) {
    OpenedAudioDevice device = OpenAudioDevice({22050, AUDIO_S16SYS, 1, 1024});
    ASSERT_TRUE(device.open) << device.problem;
    EXPECT_NE(device.problem, "") << "start " << start << " tried the driver asked for first";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace
}  // namespace torvu
