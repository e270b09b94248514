// The mission clock: its text, where it starts, the one warning, the end of
// a story mission's time, and the time a wave defence gives and takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/mission/mission_setup_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// Minutes are the whole sixties and are not capped at two digits: 6000 s gives 100. The rest is
// cut, not rounded, so 3599.9 s stays at 59 : 59, and a negative time reads as zero.
TEST(MissionClockText, WholeMinutesAndSecondsTruncated) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case& c : {Case{59.5f, "00 : 59"}, Case{75, "01 : 15"}, Case{0, "00 : 00"}, Case{0.99f, "00 : 00"},
                        Case{60, "01 : 00"}, Case{3599.9f, "59 : 59"}, Case{6000, "100 : 00"}, Case{-2, "00 : 00"}})
    EXPECT_EQ(FormatMissionClock(c.seconds), c.shown) << c.seconds;
}

class MissionClock : public ::testing::Test {
 protected:
  // A story level of `time` seconds, started with play.
  LevelManager* Play(LevelMode mode = LevelMode::Timed, float time = 59, int storedMode = 1) {
    // The mode is stored and the level activated before play is pressed, so both are in place when
    // the mission starts. Mode 1 is a story here, mode 4 the defence.
    Prefs::SetMode(storedMode);
    LevelManager* level = mission.AddLevel(LevelType::WarriorWithoutHorse, mode, time);
    level->gameObject()->SetActive(true);
    mission.objective->OnClick_PlayButton();
    return level;
  }
  // Counts plays of the clip that SetUp gives the sound manager; its own name keeps it apart from
  // other sounds.
  int Warnings() {
    auto played = mission.sound.Played();
    return static_cast<int>(std::count(played.begin(), played.end(), "thirty"));
  }
  // Runs whole frames until the clock shows `text`; false after `limit` seconds.
  bool RunUntilShown(const std::string& text, double limit = 120) {
    // The text is read before each frame, so one already shown costs no time; the read after the
    // loop covers the last frame.
    for (double t = 0; t < limit; t += testing::kFrame) {
      if (mission.clockLabel->text == text) return true;
      mission.Frames(1);
    }
    return mission.clockLabel->text == text;
  }

  void SetUp() override { mission.sound.manager->timeRemaining30 = testing::ToneClip("thirty", 440); }
  testing::MissionSetupFixture mission;
};

TEST_F(MissionClock, ATimedLevelOfFiftyNineSecondsStartsAtFiftyNineThenCountsDown) {
  Play();
  // The value counts from 60 here: 60 - 0.005 = 59.995, cut to 59.
  mission.sound.engine.Step(0.005);  // the clock's first frame, before any physics step
  EXPECT_EQ(mission.clockLabel->text, "00 : 59");
  EXPECT_NEAR(mission.clock->tempTime, 59.995f, 1e-4);
  // Only 0.025 s have passed, yet the text drops a second. That fits a count taken from the
  // level's own 59 s: 59 - 0.02 = 58.98, cut to 58.
  mission.sound.engine.Step(0.02);  // the first physics step
  EXPECT_EQ(mission.clockLabel->text, "00 : 58");
  EXPECT_FALSE(Constants::isTimeOver);
}

TEST_F(MissionClock, WarnsOnceWhenLessThanThirtyOneSecondsRemain) {
  Play(LevelMode::Timed, 40);
  // The text reads 31 down to 31.0 s and turns to 30 just below it, so these two stops lie on
  // either side of the warning's limit.
  ASSERT_TRUE(RunUntilShown("00 : 31"));
  EXPECT_EQ(Warnings(), 0);
  ASSERT_TRUE(RunUntilShown("00 : 30"));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(mission.clock->thirtySecAudio);
  // Runs on well below the limit to show that the clip is not repeated in later frames.
  ASSERT_TRUE(RunUntilShown("00 : 05"));
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(MissionClock, AnUnlimitedLevelCountsUpAndNeverWarns) {
  Play(LevelMode::Unlimited, 59);
  // Counting up from 0, the clock spends its first 31 s under the warning's limit, and still no
  // clip may play.
  mission.Seconds(2.5);
  EXPECT_EQ(mission.clockLabel->text, "00 : 02");
  mission.Seconds(40);
  EXPECT_EQ(mission.clockLabel->text, "00 : 42");
  EXPECT_EQ(Warnings(), 0);
  EXPECT_FALSE(Constants::isTimeOver);
}

TEST_F(MissionClock, AStoryMissionWhoseTimeRunsOutIsLostAtOnceForTheTime) {
  Play(LevelMode::Timed, 3);
  // 2.9 s and then 3.1 s in all: the two checks enclose the 3 s limit, and the result screen has
  // to open without a further delay.
  mission.Seconds(2.9);
  EXPECT_FALSE(mission.resultScreen->activeSelf());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.resultScreen->activeSelf());
  EXPECT_TRUE(Constants::isTimeOver);
  EXPECT_FALSE(Constants::isPlayerWin);
  EXPECT_EQ(mission.clockLabel->text, "00 : 00");
}

TEST_F(MissionClock, InTheDefenceTheClockRestsAtZeroAndTheMissionGoesOn) {
  // The level is the same as in the story test above; the stored mode alone makes the difference.
  Play(LevelMode::Timed, 3, /*storedMode=*/4);
  mission.Seconds(5);
  EXPECT_EQ(mission.clockLabel->text, "00 : 00");
  EXPECT_FALSE(mission.resultScreen->activeSelf());
  EXPECT_FALSE(Constants::isTimeOver);
}

TEST_F(MissionClock, AfterAWaveTheFullTimeComesBackButNotTheWarning) {
  Play(LevelMode::Timed, 59, 4);
  ASSERT_TRUE(RunUntilShown("00 : 20"));
  EXPECT_EQ(Warnings(), 1);
  // The new time is read after one more step, hence the tolerance of 0.05 for the 0.02 s that step
  // takes off.
  mission.clock->ResetTimeAfterWave();
  mission.sound.engine.Step(0.02);
  EXPECT_NEAR(mission.clock->tempTime, 59, 0.05);
  // The clock passes the limit a second time; the count stays at 1 because the reset does not
  // bring the warning back.
  ASSERT_TRUE(RunUntilShown("00 : 25"));
  EXPECT_EQ(Warnings(), 1);
}

TEST_F(MissionClock, AddedTimeIsAddedToWhatRemains) {
  Play(LevelMode::Timed, 59);
  // This stops on the first frame below 21 s, so adding 10 and taking off one step leaves just
  // under 31, shown as 30.
  ASSERT_TRUE(RunUntilShown("00 : 20"));
  const float before = mission.clock->tempTime;
  mission.clock->AddTime(10);
  mission.sound.engine.Step(0.02);
  EXPECT_NEAR(mission.clock->tempTime, before + 10 - 0.02f, 0.03);
  EXPECT_EQ(mission.clockLabel->text, "00 : 30");
}

TEST_F(MissionClock, StandsStillWhileTheGameIsFrozenAndBeforePlay) {
  Prefs::SetMode(1);
  mission.AddLevel()->gameObject()->SetActive(true);
  mission.Seconds(2);
  EXPECT_EQ(mission.clockLabel->text, "");  // the clock's panel waits for play
  mission.objective->OnClick_PlayButton();
  mission.Seconds(1);
  const std::string shown = mission.clockLabel->text;
  const float left = mission.clock->tempTime;
  // At scale 0 the frames add no game time, so the value must be exactly equal, without a
  // tolerance.
  Time::SetTimeScale(0);
  mission.Seconds(5);
  EXPECT_EQ(mission.clockLabel->text, shown);
  EXPECT_EQ(mission.clock->tempTime, left);
}

}  // namespace
}  // namespace torvu
