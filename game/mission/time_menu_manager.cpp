/*
 * Keeps one counter of elapsed game time, advanced at each fixed step while the mission runs, and
 * derives the shown value from it: what is left of a timed level, or the elapsed time of an
 * unlimited one. Extra time and wave restarts change the elapsed counter, not the shown value, so
 * the next step brings them to the label.
 */
#include "game/mission/time_menu_manager.h"

#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/core/mode_rules.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_manager.h"
#include "game/mission/mission_ending.h"

namespace torvu {
namespace {

// The label truncates, so the warning sounds as it turns from 00 : 31 to 00 : 30.
constexpr float kWarningBelow = 31;

int WholeSeconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds) : 0; }

}  // namespace

// Minutes and seconds, both truncated: 59.5 s is "00 : 59", 75 s is "01 : 15".
std::string FormatMissionClock(float seconds) {
  const int whole = WholeSeconds(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d : %02d", whole / 60, whole % 60);
  return text;
}

void TimeMenuManager::Start() {
  const LevelManager* level = Level();
  Constants::isTimeOver = false;
  // An unlimited clock starts near zero, below the warning limit, so its warning counts as already
  // given.
  thirtySecAudio = !level || level->levelMode == LevelMode::Unlimited;
  time = Time::deltaTime();
  // The extra second makes up for truncation: 120 s with a 0.02 s frame gives 120.98, shown as 02
  // : 00 instead of 01 : 59.
  tempTime = (level ? level->time : 0) + 1 - time;
  Show();
}

void TimeMenuManager::FixedUpdate() {
  if (Constants::isGameOver || !Constants::isGameStarted) return;
  const LevelManager* level = Level();
  if (!level) return;
  time += Time::fixedDeltaTime();
  if (level->levelMode == LevelMode::Unlimited) {
    tempTime = time;
  } else {
    tempTime = level->time - time;
    if (tempTime <= 0) {
      tempTime = 0;
      if (!timeRanOut_ && CurrentModeRules().clockEndsMission) TimeOver();
    }
  }
  Show();
  if (tempTime < kWarningBelow && !thirtySecAudio) {
    thirtySecAudio = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play_30SecRemaining();
  }
}

// Asked once: a mission already ended (its last enemy killed in the last
// seconds, say) keeps its ending while the clock rests at zero.
void TimeMenuManager::TimeOver() {
  timeRanOut_ = true;
  EndMission(MissionEnding::TimeOver, this);
}

void TimeMenuManager::ResetTimeAfterWave() {
  const LevelManager* level = Level();
  // On a timed level this brings elapsed back to zero: 15 left + 45 elapsed - 60 = 0. Time added
  // since the last step stays as a credit.
  time = tempTime + time - (level ? level->time : 0);
}

void TimeMenuManager::AddTime(float sec) { time -= sec; }

const LevelManager* TimeMenuManager::Level() const {
  const HudMenuManager* hud = hudMenu.get();
  return hud ? hud->currentlyActiveLevel.get() : nullptr;
}

void TimeMenuManager::Show() {
  Text* label = timerLabel.get();
  if (!label) return;
  const int whole = WholeSeconds(tempTime);
  if (label == shownOn_ && whole == shownSeconds_ && label->text == shown_) return;
  shown_ = FormatMissionClock(tempTime);
  shownOn_ = label;
  shownSeconds_ = whole;
  label->SetText(shown_);
}

void TimeMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("hudMenu", hudMenu, FieldNeed::Required);
  v.Field("timerLabel", timerLabel);
  v.Field("time", time);
  v.Field("tempTime", tempTime);
  v.Field("thirtySecAudio", thirtySecAudio);
}

TORVU_COMPONENT(TimeMenuManager) {
  type.Op("AddTime", &TimeMenuManager::AddTime).Op("ResetTimeAfterWave", &TimeMenuManager::ResetTimeAfterWave);
}

}  // namespace torvu
