#pragma once
// The objective screen shown before a mission: the story level's objective
// and hint, the team-battle brief, the defend-the-base brief with the chosen
// bow, or the zombie brief. Each time it opens it brings the player into the level (at once,
// or when play is pressed after a cut scene) and shows its play button when
// the level lets the player start.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/mode_rules.h"

namespace torvu {

struct GameData;
class HudMenuManager;
class LevelManager;
class TweenAnimation;

class LevelObjectiveMenuManager final : public Component {
 public:
  Ref<HudMenuManager> hudMenu;
  Ref<GameObject> campaignObjectiveMenu;
  Ref<Text> objectiveText, hintText;
  Ref<GameObject> playButton;
  Ref<GameObject> teamBattleObjectiveMenu;
  Ref<TweenAnimation> teamBattleObjectiveText;
  Ref<GameObject> teamBattlePlayButton;
  Ref<GameObject> defendBaseObjectiveMenu;
  std::vector<Ref<Image>> defendBaseWeaponImages;  // by bow index
  Ref<TweenAnimation> defendBaseObjectiveText;
  Ref<GameObject> defendBasePlayButton;
  Ref<GameObject> zombieObjectiveMenu;
  Ref<TweenAnimation> objectiveZobieText;
  Ref<GameObject> zombiePlayButton;

  // Bound to every mode's play button.
  void OnClick_PlayButton();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The play button of the stored mode after filling its screen; null when
  // the mode has no objective screen.
  GameObject* FillScreenOfMode();
  void FillStory(const GameData& table, StoryLine story);
  void FillBrief(const Ref<GameObject>& screen, const Ref<TweenAnimation>& brief, const std::string* text);
  void FillDefendTheBase();
  void ShowPlayWhenAllowed(GameObject* button);
  // An instance member: Clang 14 cannot emit this routine as a free or static function under the fuzz flags.
  Routine ShowAfter(Ref<GameObject> button, int seconds);
  void SpawnPlayer();
  LevelManager* Level() const;
};

}  // namespace torvu
