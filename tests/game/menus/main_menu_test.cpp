/*
 * Exercises the main menu and the popups and panels that go with it, among them daily reward,
 * player name, level-up, rating and promotion. The fixture builds the screen on the navigator's
 * canvas and Arrive() brings it up, so whatever the menu should react to on arrival has to be set
 * before that call. The central path is the first-reward lock: while the saved game has no claimed
 * first reward and a prize can be claimed, the scene's active buttons are disabled apart from the
 * way to the prize, and the claim frees play. The name tests extend the same fixture with that
 * lock out of the way.
 */
#include "game/menus/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/daily_reward_menu_manager.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/level_up_menu_manager.h"
#include "game/menus/navigator_fixture.h"
#include "game/menus/name_manager.h"
#include "game/menus/rate_us.h"
#include "game/menus/text_typer.h"
#include "game/services/custom_banner_ad.h"
#include "game/services/service_settings.h"
#include "game/services/store_links.h"
#include "packages/daily_rewards/daily_rewards.h"
#include "packages/daily_rewards/daily_rewards_interface.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The main-menu screen with a play button, one other button and the
// daily-reward button, the daily rewards and their popup, and the
// information popup.
class MainMenuTest : public testing::NavigatorFixture {
 protected:
  // The base SetUp() must run first, since the canvas, the top bar and the screens used here come
  // from it. The name is marked as set because the main menu otherwise opens the name panel by
  // itself on being shown.
  void SetUp() override {
    NavigatorFixture::SetUp();
    Prefs::SetIsPlayerNameSet(Prefs::Yes);
    GameObject* screen = Screen(MenuNames::MAIN_MENU);
    menu = screen->AddComponent<MainMenu>();
    menu->canvasHandler = canvas;
    menu->topBar = topBar;
    play = ButtonUnder(screen, "Play");
    store = ButtonUnder(screen, "Store");
    rewardButton = ButtonUnder(screen, "DailyReward");
    menu->dailyRewardButton = rewardButton->gameObject()->AddComponent<Image>();
    // Order matters: the first sprite is shown while a prize waits to be claimed, the second once
    // it has been claimed.
    menu->dailyRewardSprite = {Asset<Sprite>("waiting.png", std::make_shared<Sprite>()),
                               Asset<Sprite>("idle.png", std::make_shared<Sprite>())};
    menu->playButton = play;
    menu->dailyRwdButton = rewardButton;
    // The three pointers start hidden, so a test that finds one visible knows that the menu turned
    // it on.
    menu->dailyRewardAnimObj = ChildOf(screen, "RewardPointer", false);
    menu->playButtonAnimation = ChildOf(screen, "PlayPointer", false);
    menu->characterSelectionIndicator = ChildOf(screen, "CharacterPointer", false);

    rewards = GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
    // One prize for each day, as unit and amount. The last two cover the odd cases: a unit that
    // pays into none of the counters checked here, and an amount of zero.
    rewards->rewards = {{"Coins", 100, {}}, {"Grenade", 2, {}}, {"HealthKit", 1, {}}, {"Crown", 5, {}}, {"Coins", 0, {}}};
    menu->dailyReward = rewards;
    // The menu, the canvas, the popup and its manager all share this one object, so a claim made
    // in the popup is seen by the menu as well.
    canvas->dailyReward = rewards;

    GameObject* dailyPanel = Popup(SubMenuNames::DAILY_REWARD);
    popupUi = dailyPanel->AddComponent<DailyRewardsInterface>();
    popupUi->dailyRewards = rewards;
    popupUi->closeButton = ButtonUnder(dailyPanel, "Close");
    popupUi->closeButton2 = ButtonUnder(dailyPanel, "Later");
    popupUi->claimButton = ButtonUnder(dailyPanel, "Claim");
    popupUi->claimButtonAnimation = ChildOf(dailyPanel, "ClaimGlow", false);
    auto* manager = dailyPanel->AddComponent<DailyRewardMenuManager>();
    manager->rewardsInterface = popupUi;
    manager->dailyReward = rewards;

    GameObject* infoPanel = Popup(SubMenuNames::INFO_POPUP);
    canvas->infoPanel = infoPanel->AddComponent<InfoDialoge>();
    canvas->infoPanel->infoText = ChildOf(infoPanel, "InfoText", true)->AddComponent<Text>();
  }
  // The child is parented before its active state is set, so it is already part of the screen when
  // it is switched on or off.
  static GameObject* ChildOf(GameObject* parent, const std::string& name, bool active) {
    GameObject* child = GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    child->SetActive(active);
    return child;
  }
  static Button* ButtonUnder(GameObject* parent, const std::string& name) {
    return ChildOf(parent, name, true)->AddComponent<Button>();
  }
  // Opens the popup through the navigator before claiming, as a player would, so the popup's own
  // opening code has run by the time of the claim.
  void OpenAndClaim() {
    canvas->OnClick_OpenDailyReward();
    popupUi->OnClick_Claim();
  }
  std::string Info() const { return canvas->infoPanel->infoText->text; }

  MainMenu* menu = nullptr;
  Button* play = nullptr;
  Button* store = nullptr;
  Button* rewardButton = nullptr;
  DailyRewards* rewards = nullptr;
  DailyRewardsInterface* popupUi = nullptr;
};

TEST_F(MainMenuTest, ANewPlayerGoesFromTheFirstRewardStraightToPlay) {
  // The default saved game has no first reward claimed and a prize is ready, so the lock takes
  // hold on arrival. The reward button stays usable, as it is the way out of the lock.
  Arrive();
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_FALSE(store->IsInteractable());
  EXPECT_TRUE(rewardButton->IsInteractable());
  EXPECT_TRUE(menu->dailyRewardAnimObj->activeSelf());
  EXPECT_TRUE(menu->characterSelectionIndicator->activeSelf());

  EXPECT_EQ(menu->dailyRewardButton->sprite.path(), "waiting.png");
  canvas->OnClick_OpenDailyReward();
  EXPECT_FALSE(popupUi->closeButton->IsInteractable()) << "the first prize must be claimed first";
  EXPECT_FALSE(popupUi->closeButton2->IsInteractable());
  EXPECT_TRUE(popupUi->claimButtonAnimation->activeSelf());

  // One claim reaches three places: the saved game is marked, the menu moves its pointer from the
  // reward to play, and the reward button takes its turn at being disabled.
  popupUi->OnClick_Claim();
  EXPECT_TRUE(saved->playerData.claimedFirstDailyReward);
  EXPECT_TRUE(play->IsInteractable());
  EXPECT_TRUE(menu->playButtonAnimation->activeSelf());
  EXPECT_FALSE(rewardButton->IsInteractable());
  EXPECT_FALSE(menu->dailyRewardAnimObj->activeSelf());
  EXPECT_FALSE(store->IsInteractable()) << "the rest stays locked until the screen is shown again";
  EXPECT_EQ(menu->dailyRewardButton->sprite.path(), "idle.png");

  // Shown again: the lock is gone, and the popup's close buttons are back.
  Screen(MenuNames::MAIN_MENU)->SetActive(false);
  Screen(MenuNames::MAIN_MENU)->SetActive(true);
  EXPECT_TRUE(store->IsInteractable());
  EXPECT_TRUE(play->IsInteractable());
  canvas->OnClick_OpenDailyReward();
  EXPECT_TRUE(popupUi->closeButton->IsInteractable());
  EXPECT_TRUE(popupUi->closeButton2->IsInteractable());
}

// Every button active in the scene, the top bar's back button too, but not
// the no-internet popup's retry: a new player without network could never
// retry. Leaving the screen (by play, after the claim) lets go of them.
TEST_F(MainMenuTest, TheLockTakesEveryActiveButtonOfTheSceneButTheRetry) {
  // Without network the no-internet popup comes up on arrival, so the lock and that popup are
  // present together.
  Network::SetOverride(false);
  GameObject* retry = GameObject::Create("Retry");
  retry->transform().SetParent(&canvas->noInternetAvailablePopup->gameObject()->transform());
  auto* retryButton = retry->AddComponent<Button>();
  auto* back = GameObject::Create("BackButton")->AddComponent<Button>();
  // This popup is inactive when the lock is taken, which is why its button is passed over.
  auto* hidden = Popup(SubMenuNames::LANGUAGE_POPUP)->AddComponent<Button>();
  Arrive();
  EXPECT_TRUE(canvas->noInternetAvailablePopup->gameObject()->activeSelf());
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_FALSE(back->IsInteractable());
  EXPECT_TRUE(retryButton->IsInteractable());
  EXPECT_TRUE(hidden->IsInteractable()) << "a popup's buttons, not active yet, are not taken";

  // The claim frees play but not the other locked buttons. Hiding the screen is what hands those
  // back, including the back button, which lies outside the screen.
  OpenAndClaim();
  EXPECT_FALSE(back->IsInteractable()) << "locked until the screen is left or built again";
  Screen(MenuNames::MAIN_MENU)->SetActive(false);
  EXPECT_TRUE(back->IsInteractable());
  EXPECT_TRUE(store->IsInteractable());
}

// A player whose saved game was lost has claimed before: the new saved game
// says otherwise, but while no prize can be claimed nothing is locked. Once
// one can, the lock holds until it is claimed, as for a new player.
TEST_F(MainMenuTest, ALostSavedGameLocksOnlyWhileAPrizeCanBeClaimed) {
  // The claim is made before the saved game is reset, so the rewards remember it while the saved
  // game does not. One hour later no prize is due, so arriving must not lock a player who would
  // have nothing to claim.
  rewards->ClaimPrize();
  saved->LoadSaveDeafultData();
  WallClock::Advance(3600);
  Arrive();
  EXPECT_TRUE(play->IsInteractable());
  EXPECT_TRUE(store->IsInteractable());
  EXPECT_FALSE(menu->dailyRewardAnimObj->activeSelf());
  canvas->OnClick_OpenDailyReward();
  EXPECT_TRUE(popupUi->closeButton->IsInteractable());
  EXPECT_TRUE(popupUi->closeButton2->IsInteractable());
  canvas->OnClick_CloseSubMenu();

  // Now 25 hours have passed since the claim and a prize is due. The lock is decided when the
  // screen is shown, hence the hiding and showing.
  WallClock::Advance(24 * 3600);
  Screen(MenuNames::MAIN_MENU)->SetActive(false);
  Screen(MenuNames::MAIN_MENU)->SetActive(true);
  EXPECT_FALSE(play->IsInteractable());
  EXPECT_FALSE(store->IsInteractable());
  OpenAndClaim();
  EXPECT_TRUE(play->IsInteractable());
  EXPECT_TRUE(saved->playerData.claimedFirstDailyReward);
}

// With the screen up and nothing locked, a prize claimed marks the saved
// game and leaves the buttons as they are.
TEST_F(MainMenuTest, AClaimWithoutTheLockOnlyMarksTheSavedGame) {
  rewards->ClaimPrize();
  saved->LoadSaveDeafultData();
  // Arriving right after a claim finds no prize due, so no lock is taken. The day passes with the
  // screen already up, and the later claim must therefore not disable the reward button or show
  // the play pointer as a claim under the lock does.
  Arrive();
  WallClock::Advance(24 * 3600);
  OpenAndClaim();
  EXPECT_TRUE(saved->playerData.claimedFirstDailyReward);
  EXPECT_TRUE(rewardButton->IsInteractable());
  EXPECT_TRUE(store->IsInteractable());
  EXPECT_FALSE(menu->playButtonAnimation->activeSelf());
}

TEST_F(MainMenuTest, AClaimedPrizeIsPaidByItsUnitAndTold) {
  struct Case {
    int day;
    std::string told;
    int cash, grenades, healthKits;
  };
  // The unit decides where a prize goes: Coins to cash, Grenade and HealthKit to their own counts.
  // Crown is announced but changes none of the three. An amount of zero drops the number from the
  // message and pays nothing.
  const std::vector<Case> cases = {
      {1, "You got 100 Coins!", 100, 0, 0},   {2, "You got 2 Grenade!", 0, 2, 0},
      {3, "You got 1 HealthKit!", 0, 0, 1},   {4, "You got 5 Crown!", 0, 0, 0},
      {5, "You got Coins!", 0, 0, 0},
  };
  // With the first reward marked as claimed the lock stays out of this test.
  saved->playerData.claimedFirstDailyReward = true;
  Arrive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // The counts are read before each claim and compared as differences, since the payments of
    // earlier days add up.
    const int cash = Prefs::GetCash(), grenades = Prefs::GetGrenadeCount(), kits = Prefs::GetHealthCountCount();
    // Stops the test at once when the day is wrong, because each later row depends on the one
    // before it having been claimed.
    ASSERT_EQ(rewards->availableReward(), c.day);
    OpenAndClaim();
    EXPECT_EQ(Info(), c.told);
    EXPECT_TRUE(Popup(SubMenuNames::INFO_POPUP)->activeSelf());
    EXPECT_FALSE(Popup(SubMenuNames::DAILY_REWARD)->activeSelf());
    EXPECT_EQ(Prefs::GetCash() - cash, c.cash);
    EXPECT_EQ(Prefs::GetGrenadeCount() - grenades, c.grenades);
    EXPECT_EQ(Prefs::GetHealthCountCount() - kits, c.healthKits);
    // Moves the clock on by exactly the waiting time, which must be enough for the next day's
    // prize to be offered.
    WallClock::Advance(DailyRewards::kSecondsBetweenPrizes);
  }
  EXPECT_EQ(topBar->cashText->text, std::to_string(Prefs::GetCash()));
}

TEST_F(MainMenuTest, LinksOpenTheStorePagesWithTheIdEscaped) {
  ServiceSettings::Set(StoreLinks::kAppDetailsUrl, "https://store.example/details");
  // The id is escaped as a query value: the ampersand becomes %26, the equals sign %3D and the
  // space %20. Unescaped, the part after the ampersand would be read as a second parameter.
  menu->Promotion("com.torvu.siege&x=1 2");
  menu->MoreGames();
  // Four calls are made but three addresses are expected: this scheme must not be opened, and the
  // refusal must not stop the next call.
  menu->OpenURL("javascript:alert(1)");
  menu->OpenURL("https://torvu.example/news");
  // Cleared before the comparison, so the developer page expected below is built without the
  // setting although the menu opened it while the setting was in force. The two must agree.
  ServiceSettings::ClearAll();
  EXPECT_EQ(Application::OpenedURLs(),
            (std::vector<std::string>{"https://store.example/details?id=com.torvu.siege%26x%3D1%202",
                                      StoreLinks::DeveloperPage(), "https://torvu.example/news"}));
}

TEST_F(MainMenuTest, RatingStoresTheMarkOpensThisAppsPageAndHidesThePopup) {
  GameObject* popup = Panel("RateUsPopup");
  auto* rate = popup->AddComponent<RateUs>();
  // The two screens start the wrong way round, so the checks after activation show that opening
  // the popup puts them right.
  rate->likeScreen = ChildOf(popup, "Like", false);
  rate->rateScreen = ChildOf(popup, "Rate", true);
  popup->SetActive(true);
  EXPECT_TRUE(rate->likeScreen->activeSelf());
  EXPECT_FALSE(rate->rateScreen->activeSelf());
  rate->RateUsButton();
  EXPECT_EQ(Prefs::GetRateGame(), Prefs::Yes);
  EXPECT_FALSE(popup->activeSelf());
  ASSERT_EQ(Application::OpenedURLs().size(), 1u);
  EXPECT_EQ(Application::OpenedURLs()[0], StoreLinks::AppDetails(Application::Identifier()));
}

TEST_F(MainMenuTest, ThePromotionBannerShowsOnePanelAndPicksAgainAfterADownload) {
  GameObject* banner = Panel("PromoBanner");
  auto* promo = banner->AddComponent<CustomBannerAd>();
  // All three panels start visible, so showing the banner has to hide two of them, not just reveal
  // one.
  for (const char* name : {"Siege", "Raiders", "Crowns"}) promo->ads.emplace_back(ChildOf(banner, name, true));
  auto shownCount = [&] {
    int shown = 0;
    for (const auto& ad : promo->ads) shown += ad->activeSelf();
    return shown;
  };
  banner->SetActive(true);
  EXPECT_EQ(shownCount(), 1);
  EXPECT_TRUE(promo->ads[static_cast<std::size_t>(promo->_value)]->activeSelf());
  // A download makes a new pick. The test checks that one panel is visible, not that it is a
  // different one.
  promo->DownloadButton("com.torvu.siege");
  EXPECT_EQ(shownCount(), 1);
  EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{StoreLinks::AppDetails("com.torvu.siege")});
  promo->ads.clear();
  promo->ShowAd();  // nothing to show: logged, nothing breaks
}

TEST_F(MainMenuTest, ToggleObjectFlipsItsTarget) {
  GameObject* target = Panel("Target");
  menu->ToggleObject(target);
  EXPECT_TRUE(target->activeSelf());
  menu->ToggleObject(target);
  EXPECT_FALSE(target->activeSelf());
  // A null target must be accepted without effect.
  menu->ToggleObject(nullptr);
}

class NameManagerTest : public MainMenuTest {
 protected:
  // The claimed flag is set before Arrive(), as the lock would otherwise be taken there. The
  // stored name serves twice: as the placeholder expected on opening, and as the value that must
  // survive a refused entry.
  void SetUp() override {
    MainMenuTest::SetUp();
    GameObject* panel = Popup(SubMenuNames::NAME_PANEL);
    names = panel->AddComponent<NameManager>();
    names->nameText = ChildOf(panel, "Typer", true)->AddComponent<TextTyper>();
    names->nameText->textt = ChildOf(panel, "Prompt", true)->AddComponent<Text>();
    names->nameInput = ChildOf(panel, "Input", true)->AddComponent<InputField>();
    names->okButton = ChildOf(panel, "Ok", true);
    names->placeholderText = ChildOf(panel, "Placeholder", true)->AddComponent<Text>();
    names->required = ChildOf(panel, "Required", false);
    Prefs::SetPlayerName("Torvu Valkar");
    saved->playerData.claimedFirstDailyReward = true;
    Arrive();
  }
  NameManager* names = nullptr;
};

TEST_F(NameManagerTest, OffersTheInputTwoSecondsAfterTypingThePrompt) {
  canvas->OnClick_OpenNamePopup();
  EXPECT_EQ(names->placeholderText->text, "Torvu Valkar");
  EXPECT_FALSE(names->nameInput->gameObject()->activeSelf());
  EXPECT_FALSE(names->okButton->activeSelf());
  // The two runs bracket the moment: at 1.9 seconds the prompt is typed out but nothing can be
  // entered yet, and at 2.1 seconds the input and the button are there.
  RunFor(1.9);
  EXPECT_FALSE(names->okButton->activeSelf());
  EXPECT_EQ(names->nameText->text(), NameManager::kPrompt);
  RunFor(0.2);
  EXPECT_TRUE(names->okButton->activeSelf());
  EXPECT_TRUE(names->nameInput->gameObject()->activeSelf());
}

TEST_F(NameManagerTest, OnlyANameWithNothingToShowIsRefusedAndBlanksAreAName) {
  canvas->OnClick_OpenNamePopup();
  // The second entry is not empty as typed, but its tab and line feed are dropped, which leaves
  // nothing. Spaces are kept, so three of them pass further down.
  for (const char* empty : {"", "\t\n"}) {
    SCOPED_TRACE(empty);
    const int vibrations = Application::VibrationCount();
    names->nameInput->SetText(empty);
    names->SetName();
    EXPECT_EQ(Application::VibrationCount(), vibrations + 1);
    EXPECT_TRUE(names->required->activeSelf());
    EXPECT_EQ(Prefs::GetPlayerName(), "Torvu Valkar");
    EXPECT_TRUE(Popup(SubMenuNames::NAME_PANEL)->activeSelf());
  }
  // Lowered here so that the check below shows SetName() raising it.
  Prefs::SetIsPlayerNameSet(0);
  names->nameInput->SetText("   ");
  names->SetName();
  EXPECT_EQ(Prefs::GetPlayerName(), "   ");
  EXPECT_EQ(Prefs::GetIsPlayerNameSet(), Prefs::Yes);
  EXPECT_FALSE(names->required->activeSelf());
  EXPECT_FALSE(Popup(SubMenuNames::NAME_PANEL)->activeSelf());
  EXPECT_FALSE(canvas->isSubMenuVisible);
}

// Whatever is typed or pasted, the stored name is one printable line of valid
// UTF-8 of at most 16 code points, and the top bar shows it as stored.
TEST_F(NameManagerTest, ATypedNameIsStoredPrintableAndCutToSixteenCodePoints) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused as empty
  };
  // The limit counts code points, not bytes: 17 horses of four bytes each are cut to 16, which is
  // 64 bytes. Cutting comes after cleaning and does not trim, so a space in sixteenth place stays.
  // Control characters, line separators and direction overrides are dropped, but the printable
  // rest of an escape sequence remains. In the malformed rows each bad byte becomes one U+FFFD.
  // Some literals are split because a hex escape would otherwise swallow the letters after it.
  const std::vector<Case> cases = {
      {"Brynja Stone", "Brynja Stone"},
      {"\u3000 Brynja\u00a0", "\u3000 Brynja\u00a0"},
      {"  Brynja Stone ", "  Brynja Stone "},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
      {"\u65e5\u672c\u8a9e\u306e\u540d\u524d\u306f\u3068\u3066\u3082\u9577\u3044\u3067\u3059\u3088\u5341\u4e03",
       "\u65e5\u672c\u8a9e\u306e\u540d\u524d\u306f\u3068\u3066\u3082\u9577\u3044\u3067\u3059\u3088\u5341"},
      {"\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E"
       "\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E",
       "\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E"
       "\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E\U0001F40E"},
      {"ABCDEFGHIJKLMNO PQ", "ABCDEFGHIJKLMNO "},
      {"Bryn\nja\t\x1b[31m\x7f", "Brynja[31m"},
      {"Ana\u2028Bel\u202eleB", "AnaBelleB"},
      {"Ana\xff\xfe" "Bel", "Ana\ufffd\ufffd" "Bel"},
      {"Ana\xe2\x82", "Ana\ufffd\ufffd"},
      {"\xc0\xaf" "x", "\ufffd\ufffd" "x"},
      {"Zoe\u0301", "Zoe\u0301"},
      {"\x01\x02\x7f", nullptr},
      {" \u2028\r\n ", "  "},
  };
  canvas->OnClick_OpenNamePopup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A successful entry changes the name and closes the panel, so both are put back before the
    // next case; a refused row then has a known name to compare with.
    Prefs::SetPlayerName("Torvu Valkar");
    Popup(SubMenuNames::NAME_PANEL)->SetActive(true);
    names->nameInput->SetText(c.typed);
    names->SetName();
    EXPECT_EQ(Prefs::GetPlayerName(), c.stored ? c.stored : "Torvu Valkar");
    EXPECT_EQ(names->required->activeSelf(), c.stored == nullptr);
    if (c.stored) {
      EXPECT_EQ(topBar->nameText->text, c.stored) << "the top bar shows the stored name";
    }
  }
}

// A name stored by an earlier version, or edited by hand, is shown cleaned
// and cut the same way, in the top bar and as the input's placeholder.
TEST_F(NameManagerTest, AStoredNameThatIsNotCleanIsShownCleaned) {
  // Dropping the line feed and replacing the bad byte leaves two spaces, "Bad", one U+FFFD and
  // "Name that ", which is 2 + 3 + 1 + 10 = 16 code points. The cut falls right after that space.
  Prefs::SetPlayerName("  Bad\xff\nName that goes on and on");
  topBar->Initialization();
  EXPECT_EQ(topBar->nameText->text, "  Bad\ufffdName that ");
  canvas->OnClick_OpenNamePopup();
  EXPECT_EQ(names->placeholderText->text, "  Bad\ufffdName that ");
}

TEST_F(NameManagerTest, APanelTheMainMenuOpenedClosesAfterAnEarlierPopup) {
  // Opening and closing the settings first gives the navigator an earlier popup to remember. The
  // name panel is later opened by the menu itself, so SetName() has to close its own panel and not
  // the one the navigator opened last.
  canvas->OnClick_OpenSettings();
  canvas->OnClick_CloseSubMenu();
  Prefs::SetIsPlayerNameSet(0);
  canvas->ShowMenu(MenuNames::GEAR_SELECTION);
  canvas->OnClick_HandleBackMenu();  // the main menu again, which opens the name panel itself
  ASSERT_TRUE(Popup(SubMenuNames::NAME_PANEL)->activeSelf());
  names->nameInput->SetText("Brynja");
  names->SetName();
  EXPECT_FALSE(Popup(SubMenuNames::NAME_PANEL)->activeSelf()) << "closing the settings again would leave it up";
  EXPECT_EQ(Prefs::GetPlayerName(), "Brynja");
}

TEST_F(MainMenuTest, TheLevelUpRewardIsPaidAndThePopupClosed) {
  saved->playerData.claimedFirstDailyReward = true;
  GameObject* panel = Popup(SubMenuNames::LEVEL_UP_POPUP);
  auto* levelUp = panel->AddComponent<LevelUpMenuManager>();
  levelUp->canvasHandler = canvas;
  levelUp->currentLevelText = ChildOf(panel, "Level", true)->AddComponent<Text>();
  levelUp->totalKills = ChildOf(panel, "Kills", true)->AddComponent<Text>();
  levelUp->totalZombieKills = ChildOf(panel, "Zombies", true)->AddComponent<Text>();
  // The level, the kills and the raised flag must be stored before Arrive(), which opens the popup
  // because of the flag. Zombie kills are left unset and read as 0.
  Prefs::SetCurrentPlayerLevel(4);
  Prefs::SetTotalEnemyKilled(37);
  Prefs::SetShowLevelUpMenu(Prefs::Yes);
  Arrive();
  EXPECT_EQ(levelUp->currentLevelText->text, "Level 4");
  EXPECT_EQ(levelUp->totalKills->text, "37");
  EXPECT_EQ(levelUp->totalZombieKills->text, "0");
  EXPECT_EQ(Prefs::GetShowLevelUpMenu(), Prefs::Yes) << "up until the reward is collected";
  // Collecting pays 100, lowers the flag, refreshes the top bar and closes the popup, all in one
  // call.
  levelUp->OnClick_CollectReward();
  EXPECT_EQ(Prefs::GetCash(), 100);
  EXPECT_EQ(Prefs::GetShowLevelUpMenu(), Prefs::No);
  EXPECT_EQ(topBar->cashText->text, "100");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(canvas->menusStack.size(), 2u) << "the back step only closed the popup";

  // Switching the canvas off and arriving again repeats the arrival with the flag lowered: the
  // popup must stay closed and the cash must stay at 100.
  canvas->gameObject()->SetActive(false);
  Arrive();
  EXPECT_FALSE(panel->activeSelf()) << "once per raised flag";
  EXPECT_EQ(Prefs::GetCash(), 100);
}

}  // namespace
}  // namespace torvu
