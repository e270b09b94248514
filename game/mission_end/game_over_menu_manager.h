#pragma once
// The mission's result screen. Opened by the HUD when a mission ends, it
// freezes play, reads the mission flags to choose the failed screen or the
// result of the story, defend-the-base or zombie mode, and clears them. It pays
// the cash reward, adds experience and checks for a new player level (arming
// the main menu's level-up popup), unlocks the next story level, offers a
// doubled reward for a rewarded advert and a paid skip of a failed level, and
// its buttons store where the next scene goes and leave the mission.
//
// Everything a result earns (cash, experience, level, the unlocked level) is
// stored while the screen opens, in one frame, so the preference store keeps
// all of it or none of it whatever happens to the process.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

struct GameData;
class HudMenuManager;
class TweenAnimation;

class GameOverMenuManager final : public Component {
 public:
  // Reward collections in this run of the game, from 1; the rate-us popup comes every third.
  static int& rateScreenCounter();

  Ref<HudMenuManager> hudMenu;
  // A story level won: the reward to collect, then the victory panel.
  Ref<GameObject> collectRewardMenu;
  Ref<TweenAnimation> collectRewardText;
  Ref<GameObject> victoryMenu, victoryTutorialMenu;
  Ref<GameObject> doubleRewardButton, nextButton, homeButton;
  Ref<TweenAnimation> lvlCompleteHeadshotsText, lvlCompleteEnemyKilledText, lvlCompleteCashRewardText,
      lvlCompleteCurrentCashText, lvlCompleteTotalCashText;
  // Defend the base.
  Ref<GameObject> resultDefendBaseMenu;
  Ref<TweenAnimation> resultDefendBaseHeadshotsText, resultDefendBaseEnemyKilledText, resultDefendBaseCashRewardText,
      resultDefendBaseCurrentCashText, resultDefendBaseTotalCashText;
  // Zombie rush.
  Ref<GameObject> resultZombieMenu;
  Ref<TweenAnimation> resulTotalZombieKilledText, resultZombieCashRewardText, resultZombieCurrentCashText,
      resultZombieTotalCashText;
  // A lost mission, and the paid skip of a lost story level.
  Ref<GameObject> failedMenu;
  Ref<TweenAnimation> reasonToFailText, resultRewardTotalCashText, resultEnemyKilledTotalCashText,
      resultFailedTotalCashText;
  Ref<GameObject> skipMenu, skipButton;
  Ref<GameObject> RateUsMenu;

  // The way out: each stores where the next scene goes and leaves the mission.
  void OnClick_Next();
  void OnClick_Retry();
  void OnClick_Menu();
  void OnClick_Weapons();
  void OnClick_CollectReward();
  void OnClick_DoubleReward();
  void OnClick_ShowSkipMenu();
  void OnClick_YesSkip();
  void OnClick_NoSkip();
  // The rate-us popup's "later": the popup closes and comes again at the next third collection.
  void OnClick_CloseRateUs();
  // Clears the eight mission flags.
  void DeInitialize();
  // A won mission adds the level's experience.
  void CalculateExperience();
  // Stores the player level reached and arms the main menu's level-up popup.
  void CalculateLevel();

  // The player level the experience stands on, or 0 when it stands on none.
  static int LevelForExperience(int experience);
  int RewardCash() const { return rewardCash; }

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowStoryResult();
  void ShowDefendBaseResult();
  void ShowZombieResult();
  void ShowFailed();
  void ShowCashPaid(TweenAnimation* reward, TweenAnimation* before, TweenAnimation* after);
  void PayDoubleReward();
  bool CanLeave() const;
  void Leave(int returnTarget);
  const GameData* Table() const;

  int rewardCash = 0;
  bool experienceAdded_ = false;  // since the last level check
  bool rewardDoubled_ = false;
  bool leaving_ = false;
};

}  // namespace torvu
