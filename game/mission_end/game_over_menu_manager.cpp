/*
 * Runs the result screen at the end of a mission. Opening it freezes game time, picks one result
 * from the win and mode flags, pays the reward, adds experience and checks for a new player level,
 * then calls Constants::ClearAll. A story win also unlocks the next level. The buttons work on the
 * reward kept from that opening, and those that leave the mission go through Leave, which succeeds
 * at most once per opening. The order matters: the reward is settled before it is paid, and
 * experience is added before the level is looked up.
 */
#include "game/mission_end/game_over_menu_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_values.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/constants.h"
#include "game/core/game_data.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/mission/hud_menu_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_event_script.h"
#include "game/services/analytics_events.h"
#include "game/waves/defend_base_manager.h"
#include "packages/tween/tween_animation.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The story-one level whose result offers the way home instead of the next level.
constexpr int kLastStoryOneLevel = static_cast<int>(GameData::kStoryOneLevels) - 1;
constexpr int kDefendBaseCashPerWave = 100;

// Experience values that reach a player level: 1700 stands on level 6 as 1400 does.
constexpr std::array<std::pair<int, int>, 11> kLevelAtExperience = {{
    {100, 1}, {300, 2}, {500, 3}, {800, 4}, {1100, 5}, {1400, 6},
    {1700, 6}, {2000, 7}, {2300, 8}, {2600, 9}, {3000, 10},
}};

// A reference with no object is skipped, so a screen still works with some of its parts left
// unwired.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* shown = object.get()) shown->SetActive(active);
}

// A label reveals its text from the start each time it is set. The screen
// freezes the game, so it reveals in real time.
void SetLabel(const Ref<TweenAnimation>& label, const std::string& text) {
  TweenAnimation* tween = label.get();
  if (!tween) return;
  tween->text = text;
  tween->ignoreTimeScale = true;
  GameObject* object = tween->gameObject();
  const bool wasShown = object->activeInHierarchy();
  object->SetActive(true);
  // A label that was hidden and has autoPlay is left to start by itself when it becomes active;
  // the other labels need the restart. One under a hidden parent is still not active in the
  // hierarchy and is not restarted.
  if (object->activeInHierarchy() && (wasShown || !tween->autoPlay)) tween->Restart();
}

void ShowLabel(const Ref<TweenAnimation>& label, bool shown) {
  if (TweenAnimation* tween = label.get()) tween->gameObject()->SetActive(shown);
}

void LogLevelEvent(std::string_view name, int levelIndex) {
  if (AnalyticsEventScript* analytics = AnalyticsEventScript::Instance())
    analytics->AddEngineEvent(name, AnalyticsEvents::LevelIndex(levelIndex));
}

// Takes the sound as a member function pointer so that the check for a missing audio manager
// stands in one place.
void PlaySound(void (AudioManager::*play)()) {
  if (AudioManager* audio = AudioManager::Instance()) (audio->*play)();
}

// The stored progress of the story the mode plays, none for the other modes.
struct Story {
  StoryLine line;
  int level;     // 0-based index of the level played
  int unlocked;  // levels reached
  // The setters belong to the same story as the numbers above, so callers can store progress
  // without asking which story it is.
  void (*storeUnlocked)(int);
  void (*storeLevel)(int);
};

std::optional<Story> StoryOf(StoryLine line) {
  switch (line) {
    case StoryLine::One:
      return Story{line, Prefs::GetCurrentLevelOfStoryOne(), Prefs::GetLevelsOfStory_One(),
                   &Prefs::SetLevelsOfStory_One, &Prefs::SetCurrentLevelOfStoryOne};
    case StoryLine::Two:
      return Story{line, Prefs::GetCurrentLevelOfStoryTwo(), Prefs::GetLevelsOfStory_Two(),
                   &Prefs::SetLevelsOfStory_Two, &Prefs::SetCurrentLevelOfStoryTwo};
    case StoryLine::None:
      return std::nullopt;
  }
  // Reached only by a value outside the enumerators; without it such a value would run off the end
  // of the function.
  return std::nullopt;
}

std::optional<Story> StoryOfMode() { return StoryOf(CurrentModeRules().story); }

// The furthest level reached is the one that unlocks the next.
void UnlockNextIfFurthest(const Story& story) {
  // The level is 0-based and the unlocked value a count: index 4 with 5 unlocked stores 6, while
  // replaying index 2 with 5 unlocked changes nothing.
  if (story.level + 1 == story.unlocked) story.storeUnlocked(story.unlocked + 1);
}

struct RateScreenCounter {
  int collections = 1;
};

}  // namespace

int& GameOverMenuManager::rateScreenCounter() { return RunValue<RateScreenCounter>().collections; }

const GameData* GameOverMenuManager::Table() const {
  HudMenuManager* hud = hudMenu.get();
  const GameData* table = hud ? hud->gameData.get() : nullptr;
  if (!table) LogError(this, "has no game data: rewards and prices count as 0");
  return table;
}

// Matches exact values only: 1400 and 1700 both give 6, while 1750 gives 0, which CalculateLevel
// takes as no level reached.
int GameOverMenuManager::LevelForExperience(int experience) {
  for (const auto& [value, level] : kLevelAtExperience)
    if (value == experience) return level;
  return 0;
}

void GameOverMenuManager::OnEnable() {
  Time::SetTimeScale(0);
  PlaySound(&AudioManager::Play_CoinCounter);
  // The per-result state is reset here because the same component can be enabled again for another
  // result.
  rewardCash = 0;
  rewardDoubled_ = false;
  leaving_ = false;
  experienceAdded_ = false;
  // A loss is tested first, so it shows the failed menu in whichever mode it happened.
  if (!Constants::isPlayerWin) ShowFailed();
  else if (Constants::isLevelMode) ShowStoryResult();
  else if (Constants::isPvPMode) Log::Debug("Result screen: a team battle has no result to show");
  else if (Constants::isDefendBaseMode) ShowDefendBaseResult();
  else if (Constants::isZombieMode) ShowZombieResult();
  else LogError(this, "opened for a won mission of no known mode");
  // Kept last, since the result methods above still read Constants::isPlayerWin and
  // Constants::isTimeOver.
  DeInitialize();
}

void GameOverMenuManager::DeInitialize() { Constants::ClearAll(); }

void GameOverMenuManager::CalculateExperience() {
  if (!Constants::isPlayerWin) return;
  const GameData* table = Table();
  const int experience = table ? table->levelExperience : 0;
  if (experience == 0) return;
  // SetExperience is given the gain of this mission, not a new total. The flag then tells
  // CalculateLevel that there is something to check.
  Prefs::SetExperience(experience);
  experienceAdded_ = true;
}

// Only experience added by this result reaches a level: a lost mission whose
// experience already stands on a level would otherwise hand out the level-up
// reward again and again.
void GameOverMenuManager::CalculateLevel() {
  // Taking the flag also clears it, so a second call without new experience in between stores
  // nothing.
  const bool added = std::exchange(experienceAdded_, false);
  const int level = LevelForExperience(Prefs::GetExperience());
  if (level == 0 || !added) return;
  Prefs::SetCurrentPlayerLevel(level);
  // The level-up menu is not opened here; this only stores the request for it.
  Prefs::SetShowLevelUpMenu(Prefs::Yes);
}

// Pays rewardCash as well as showing it, so it must run once per result and only after the reward
// is final. With 500 in store and a reward of 150 the labels read 150, 500 and 650.
void GameOverMenuManager::ShowCashPaid(TweenAnimation* reward, TweenAnimation* before, TweenAnimation* after) {
  SetLabel(reward, std::to_string(rewardCash));
  SetLabel(before, std::to_string(Prefs::GetCash()));
  // SetCash is given the amount to add, not the new balance. The two reads around it must stay on
  // their own sides, or the before and after labels would show the same sum.
  Prefs::SetCash(rewardCash);
  SetLabel(after, std::to_string(Prefs::GetCash()));
}

void GameOverMenuManager::ShowStoryResult() {
  // A first reward of 100 to 199, which stands when the mode has no story or the table has no
  // entry for the level.
  rewardCash = Random::Simulation().Range(100, 200);
  PlaySound(&AudioManager::Play_LevelComplete);
  SetActive(collectRewardMenu, true);
  CalculateExperience();
  CalculateLevel();
  ShowLabel(lvlCompleteHeadshotsText, false);
  ShowLabel(lvlCompleteEnemyKilledText, false);

  const ModeRules& mode = CurrentModeRules();
  if (std::optional<Story> story = StoryOf(mode.story)) {
    // Exactly one of the two buttons is shown, home after the last level and next after the
    // others. In modes that offer no next level both stay as the scene has them.
    if (mode.resultOffersNextLevel) {
      SetActive(homeButton, story->level == kLastStoryOneLevel);
      SetActive(nextButton, story->level != kLastStoryOneLevel);
    }
    const GameData* table = Table();
    const bool storyOne = story->line == StoryLine::One;
    const std::vector<int>* cash = table ? (storyOne ? &table->levelCash_StoryOne : &table->levelCash_StoryTwo) : nullptr;
    // A level outside the table keeps the first draw and is logged below, instead of reading past
    // the end of the vector.
    if (cash && story->level >= 0 && static_cast<std::size_t>(story->level) < cash->size()) {
      const int base = (*cash)[static_cast<std::size_t>(story->level)];
      // A table entry of 500 pays 500 to 549.
      rewardCash = Random::Simulation().Range(base, base + 50);
    } else if (table) {
      LogError(this, "has no cash reward for story level " + std::to_string(story->level) + "; it pays " +
                         std::to_string(rewardCash));
    }
    UnlockNextIfFurthest(*story);
    // Events carry the level counted from 1, so index 0 is reported as 1.
    LogLevelEvent(mode.levelCompleteEvent, story->level + 1);
  }
  // Set only now, because the table may have replaced the first draw.
  SetLabel(collectRewardText, std::to_string(rewardCash));
  ShowCashPaid(lvlCompleteCashRewardText.get(), lvlCompleteCurrentCashText.get(), lvlCompleteTotalCashText.get());
}

// A base lost before the first wave was over pays nothing rather than taking cash.
void GameOverMenuManager::ShowDefendBaseResult() {
  DefendBaseManager* waves = DefendBaseManager::Instance();
  if (!waves) LogError(this, "has no wave defence to count the waves of");
  const int waveCounter = waves ? waves->waveCounter : 0;
  // The wave in progress is not paid: at wave 4 the reward is (4 - 1) * 100 = 300, at wave 1 it is
  // 0, and a counter of 0 would give -100 without the lower limit.
  rewardCash = std::max(0, (waveCounter - 1) * kDefendBaseCashPerWave);
  SetActive(resultDefendBaseMenu, true);
  CalculateExperience();
  CalculateLevel();
  SetLabel(resultDefendBaseEnemyKilledText, std::to_string(waves ? waves->enemiesKilledCounter : 0));
  ShowCashPaid(resultDefendBaseCashRewardText.get(), resultDefendBaseCurrentCashText.get(),
               resultDefendBaseTotalCashText.get());
  LogLevelEvent(AnalyticsEvents::DefendTheBaseCompleted, 1);
}

// No zombie reward is computed: the screen shows and pays 0.
void GameOverMenuManager::ShowZombieResult() {
  SetActive(resultZombieMenu, true);
  CalculateExperience();
  CalculateLevel();
  ShowLabel(resulTotalZombieKilledText, true);
  // rewardCash is still the 0 that OnEnable put there, so the before and after labels show the
  // same balance.
  ShowCashPaid(resultZombieCashRewardText.get(), resultZombieCurrentCashText.get(), resultZombieTotalCashText.get());
  LogLevelEvent(AnalyticsEvents::ZombieRushCompleted, 1);
}

void GameOverMenuManager::ShowFailed() {
  SetActive(failedMenu, true);
  // After a loss this returns at once and leaves the flag down, so CalculateLevel stores no level
  // either.
  CalculateExperience();
  CalculateLevel();
  ShowLabel(resultRewardTotalCashText, true);
  ShowLabel(resultEnemyKilledTotalCashText, true);
  const int cash = Prefs::GetCash();
  SetLabel(resultFailedTotalCashText, std::to_string(cash));
  if (Constants::isTimeOver) SetLabel(reasonToFailText, "TIME OVER !");
  else if (TweenAnimation* reason = reasonToFailText.get()) {
    // Clears the text as well as hiding the label, so the reason of an earlier loss cannot come
    // back with it.
    reason->text.clear();
    reason->gameObject()->SetActive(false);
  }

  const ModeRules& mode = CurrentModeRules();
  std::optional<Story> story = StoryOf(mode.story);
  bool skippable = false;
  if (story) {
    LogLevelEvent(mode.levelFailEvent, story->level + 1);
    const GameData* table = Table();
    // A skip is offered only for the furthest level reached, since a level passed before already
    // has its next one open. Cash equal to the price is enough.
    skippable = table && cash >= table->skipLevelPrice && story->level + 1 == story->unlocked;
  }
  // Also runs for modes without a story, where the button is hidden.
  SetActive(skipButton, skippable);
}

// The cash was already paid when the screen opened; this only moves from the reward menu to the
// victory menu.
void GameOverMenuManager::OnClick_CollectReward() {
  SetActive(collectRewardMenu, false);
  int& collections = rateScreenCounter();
  // The count starts at 1 and is raised after this test, so the third collected reward is the
  // first that can ask for a rating, then the sixth, until the stored answer is yes.
  if (!Prefs::IsYes(Prefs::GetRateGame()) && collections % 3 == 0) SetActive(RateUsMenu, true);
  ++collections;
  const bool firstLevel = Prefs::GetCurrentLevelOfStoryOne() == 0;
  SetActive(firstLevel ? victoryTutorialMenu : victoryMenu, true);
  PlayClickSound();
}

void GameOverMenuManager::OnClick_DoubleReward() {
  PlayClickSound();
  if (rewardDoubled_) {
    LogError(this, "has doubled its reward already");
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    LogError(this, "has no ads manager to show a rewarded advert");
    return;
  }
  // Only the latest requester is paid: whoever wired these events before is replaced.
  ads->OnUserEarnedRewardEvent.RemoveAll();
  ads->OnNoVideoAvailableEvent.RemoveAll();
  // The advert can finish after this screen is gone, so the handler holds a Ref and checks it
  // instead of capturing this.
  Ref<GameOverMenuManager> self(this);
  ads->OnUserEarnedRewardEvent.Add([self] {
    if (GameOverMenuManager* screen = self.get()) screen->PayDoubleReward();
  });
  ads->OnNoVideoAvailableEvent.Add([] { Log::Debug("Result screen: no rewarded advert; the reward stays single"); });
  // Called after both handlers are in place, so that an event raised during the call still finds
  // them.
  ads->ShowRewardedAdIfReady();
}

// Pays the reward once more, in the one call, so that it is stored whole.
void GameOverMenuManager::PayDoubleReward() {
  // Removing the handler keeps a later advert from paying here, and rewardDoubled_ stops a
  // repeated call for the same result.
  if (AdsManager* ads = AdsManager::Instance()) ads->OnUserEarnedRewardEvent.RemoveAll();
  if (rewardDoubled_) return;
  rewardDoubled_ = true;
  // The single reward must be paid before the doubling below. A reward of 150 was paid once at
  // opening and is paid again here, and the label then reads 300.
  Prefs::SetCash(rewardCash);
  rewardCash *= 2;
  SetLabel(lvlCompleteCashRewardText, "Reward : " + std::to_string(rewardCash));
  ShowLabel(lvlCompleteCurrentCashText, false);
  SetLabel(lvlCompleteTotalCashText, "Total : " + std::to_string(Prefs::GetCash()));
  SetActive(doubleRewardButton, false);
}

void GameOverMenuManager::OnClick_ShowSkipMenu() {
  PlayClickSound();
  SetActive(skipMenu, true);
}

void GameOverMenuManager::OnClick_NoSkip() {
  PlayClickSound();
  SetActive(skipMenu, false);
}

void GameOverMenuManager::OnClick_CloseRateUs() {
  PlayClickSound();
  SetActive(RateUsMenu, false);
}

// The price is taken and the next level unlocked in the one frame; a player
// who no longer has the price (spent since the offer) is refused.
void GameOverMenuManager::OnClick_YesSkip() {
  PlayClickSound();
  SetActive(skipMenu, false);
  // Tested before any cash is taken, so a tap on a screen that is already leaving, or has no HUD
  // to leave through, costs nothing.
  if (!CanLeave()) return;
  const GameData* table = Table();
  const int price = table ? table->skipLevelPrice : 0;
  if (Prefs::GetCash() < price) {
    LogError(this, "cannot skip: " + std::to_string(Prefs::GetCash()) + " cash is less than the price " +
                       std::to_string(price));
    PlayNoCashSound();
    // The offer is withdrawn along with the refusal, so the player is not led to the same price
    // again.
    SetActive(skipButton, false);
    return;
  }
  Prefs::DeductCash(price);
  // The progress is read afresh here. Only the unlocked count changes; the current level stays,
  // and the player picks the next one in level selection.
  if (std::optional<Story> story = StoryOfMode()) UnlockNextIfFurthest(*story);
  Leave(Constants::Next::LevelSelection);
}

void GameOverMenuManager::OnClick_Next() {
  PlayClickSound();
  // Leave makes the same test, but too late for the line below: a second tap would store the level
  // after next, 5 instead of 4 when leaving level index 3.
  if (!CanLeave()) return;
  if (std::optional<Story> story = StoryOfMode()) story->storeLevel(story->level + 1);
  Leave(Constants::Next::NextMission);
}

void GameOverMenuManager::OnClick_Retry() {
  PlayClickSound();
  // Where a retry leads is up to the rules of the mode.
  Leave(CurrentModeRules().retryTarget);
}

void GameOverMenuManager::OnClick_Menu() {
  PlayClickSound();
  Leave(Constants::Next::MainMenu);
}

void GameOverMenuManager::OnClick_Weapons() {
  PlayClickSound();
  Leave(Constants::Next::GearSelection);
}

// One way out per screen: a second tap while the next scene loads changes nothing.
bool GameOverMenuManager::CanLeave() const {
  if (leaving_) return false;
  if (!hudMenu) LogError(this, "has no HUD to leave the mission through");
  return hudMenu.get() != nullptr;
}

void GameOverMenuManager::Leave(int returnTarget) {
  if (!CanLeave()) return;
  // Set before the load begins, so that further taps fail in CanLeave until the screen is opened
  // again.
  leaving_ = true;
  // Undoes the freeze from OnEnable; otherwise the next scene would start with game time standing
  // still.
  Time::SetTimeScale(1);
  // Stored before the load is asked for, so the destination is in place when the menu level
  // starts.
  Prefs::SetNext(returnTarget);
  hudMenu->LoadMenuLevel();
}

// The names repeat the members letter for letter, odd spellings such as resulTotalZombieKilledText
// included. hudMenu is not marked as required, so Table and CanLeave check for it themselves.
void GameOverMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("hudMenu", hudMenu);
  v.Field("collectRewardMenu", collectRewardMenu);
  v.Field("collectRewardText", collectRewardText);
  v.Field("victoryMenu", victoryMenu);
  v.Field("victoryTutorialMenu", victoryTutorialMenu);
  v.Field("doubleRewardButton", doubleRewardButton);
  v.Field("nextButton", nextButton);
  v.Field("homeButton", homeButton);
  v.Field("lvlCompleteHeadshotsText", lvlCompleteHeadshotsText);
  v.Field("lvlCompleteEnemyKilledText", lvlCompleteEnemyKilledText);
  v.Field("lvlCompleteCashRewardText", lvlCompleteCashRewardText);
  v.Field("lvlCompleteCurrentCashText", lvlCompleteCurrentCashText);
  v.Field("lvlCompleteTotalCashText", lvlCompleteTotalCashText);
  v.Field("resultDefendBaseMenu", resultDefendBaseMenu);
  v.Field("resultDefendBaseHeadshotsText", resultDefendBaseHeadshotsText);
  v.Field("resultDefendBaseEnemyKilledText", resultDefendBaseEnemyKilledText);
  v.Field("resultDefendBaseCashRewardText", resultDefendBaseCashRewardText);
  v.Field("resultDefendBaseCurrentCashText", resultDefendBaseCurrentCashText);
  v.Field("resultDefendBaseTotalCashText", resultDefendBaseTotalCashText);
  v.Field("resultZombieMenu", resultZombieMenu);
  v.Field("resulTotalZombieKilledText", resulTotalZombieKilledText);
  v.Field("resultZombieCashRewardText", resultZombieCashRewardText);
  v.Field("resultZombieCurrentCashText", resultZombieCurrentCashText);
  v.Field("resultZombieTotalCashText", resultZombieTotalCashText);
  v.Field("failedMenu", failedMenu);
  v.Field("reasonToFailText", reasonToFailText);
  v.Field("resultRewardTotalCashText", resultRewardTotalCashText);
  v.Field("resultEnemyKilledTotalCashText", resultEnemyKilledTotalCashText);
  v.Field("resultFailedTotalCashText", resultFailedTotalCashText);
  v.Field("skipMenu", skipMenu);
  v.Field("skipButton", skipButton);
  v.Field("RateUsMenu", RateUsMenu);
}

TORVU_COMPONENT(GameOverMenuManager) {
  using G = GameOverMenuManager;
  // Makes the button handlers callable by name. CalculateExperience and CalculateLevel can be run
  // this way too, and must keep that order, because the second acts only on the flag set by the
  // first.
  type.Op("OnClick_Next", &G::OnClick_Next)
      .Op("OnClick_Retry", &G::OnClick_Retry)
      .Op("OnClick_Menu", &G::OnClick_Menu)
      .Op("OnClick_Weapons", &G::OnClick_Weapons)
      .Op("OnClick_CollectReward", &G::OnClick_CollectReward)
      .Op("OnClick_DoubleReward", &G::OnClick_DoubleReward)
      .Op("OnClick_ShowSkipMenu", &G::OnClick_ShowSkipMenu)
      .Op("OnClick_YesSkip", &G::OnClick_YesSkip)
      .Op("OnClick_NoSkip", &G::OnClick_NoSkip)
      .Op("OnClick_CloseRateUs", &G::OnClick_CloseRateUs)
      .Op("DeInitialize", &G::DeInitialize)
      .Op("CalculateExperience", &G::CalculateExperience)
      .Op("CalculateLevel", &G::CalculateLevel);
}

}  // namespace torvu
