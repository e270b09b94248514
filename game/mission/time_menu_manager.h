#pragma once
// The mission clock on the HUD: counts a timed level down from its time (in
// the modes whose clock ends a mission, it fails when it runs out) and an
// unlimited one up; warns once
// when less than 31 s remain; takes extra time; restarts after each wave.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class HudMenuManager;
class LevelManager;

// The clock's text: whole minutes and seconds as "MM : SS".
std::string FormatMissionClock(float seconds);

class TimeMenuManager final : public Component {
 public:
  Ref<HudMenuManager> hudMenu;
  Ref<Text> timerLabel;
  float time = 0;      // elapsed since the clock started, game time
  float tempTime = 0;  // what is shown: remaining (timed) or elapsed (unlimited)
  bool thirtySecAudio = false;

  void AddTime(float sec);
  void ResetTimeAfterWave();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void FixedUpdate() override;
  void TimeOver();
  const LevelManager* Level() const;
  void Show();
  bool timeRanOut_ = false;

  // What Show last put on which label: the text is made again only when the
  // whole seconds change.
  const Text* shownOn_ = nullptr;
  int shownSeconds_ = -1;
  std::string shown_;
};

}  // namespace torvu
