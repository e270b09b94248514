// A purchase's cash and what it buys are stored whole: a process killed at any
// point of its storing keeps both or neither.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/horse_selection.h"
#include "game/menus/menu_fixture.h"
#include "game/store/grenade_store.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/store/kill_switch_vfs.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
// Enough for either purchase: the horse at 700 leaves 300, the two grenades at 450 leave 550.
constexpr int kCash = 1000;
// Far more changes than opening, buying, quitting and keeping the good copy make.
constexpr int kMostChanges = 400;

// One purchase to put through every kill point. The buy function runs in the child process, while
// the reading function runs in the parent on the store the child left behind.
struct Purchase {
  const char* name;
  // Builds the screen and buys, in the frame it is called.
  std::function<void()> buy;
  // Must match what the screen really charges, since the parent works out the expected cash from
  // it.
  int price;
  // What the purchase gives, read from a reopened store.
  std::function<int(const PreferenceStore&)> bought;
  // Must not be 0, which the test takes to mean that nothing was bought.
  int boughtAfter;
};

void BuyHorse() {
  auto* navigator = testing::MakeObject("Navigator")->AddComponent<testing::NavigatorDouble>();
  // One price for each horse created below: horse 0 is free and horse 1 costs 700, the price
  // listed for this purchase.
  navigator->table.horsePrices = {0, 700};
  GameObject* screen = testing::MakeObject("HorseSelection");
  screen->SetActive(false);
  auto* horses = screen->AddComponent<HorseSelection>();
  horses->canvasHandler = navigator;
  for (int i = 0; i < 2; ++i) horses->horses.emplace_back(testing::MakeObject("Horse"));
  screen->SetActive(true);
  // The purchase applies to the selected horse, so selecting comes first.
  horses->OnClick_SelectHorseByIndex(1);
  horses->OnClick_BuyHorse();
}

void BuyGrenades() {
  GameObject* panel = testing::MakeObject("GrenadeStore");
  panel->SetActive(false);
  auto* store = panel->AddComponent<GrenadeStore>();
  store->totalCashText = testing::MakeLabel("Cash");
  store->infoPopup = testing::MakeObject("InfoPopup");
  store->infoText = testing::MakeLabel("InfoText");
  panel->SetActive(true);
  store->OnClick_BuyTwoGrenade();
}

const std::vector<Purchase>& Purchases() {
  static const std::vector<Purchase> purchases = {
      {"horse 1", &BuyHorse, 700,
       [](const PreferenceStore& s) { return s.GetInt(Prefs::UnlockHorseKey(1)); }, Prefs::Yes},
      {"2 grenades", &BuyGrenades, 450, [](const PreferenceStore& s) { return s.GetInt(Prefs::GrenadePref); }, 2},
  };
  return purchases;
}

// A game run that opens the store, buys in its second frame and quits, killed
// just before its `killAt`-th change to a file (never, for 0).
[[noreturn]] void RunGame(const std::filesystem::path& folder, const Purchase& purchase, int killAt) {
  // Comes before the preferences are opened, since only databases opened afterwards pass through
  // the switch. The inner block destroys the engine before _exit, which ends the child without
  // running the exit handlers it inherited from the test process.
  testing::KillSwitchVfs::Install(killAt);
  {
    Engine engine;
    PlayerPrefs::Open(folder);
    engine.Step(1.0 / 60);
    purchase.buy();
    // Frames after the purchase give the game time to store it before quitting, so kills can land
    // on either side of that moment.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    engine.Quit();
  }
  ::_exit(0);
}

// Failed covers everything that is neither the planned kill nor a clean exit, so a crash is not
// mistaken for a kill.
enum class Ending { Killed, Finished, Failed };

// Forks so that the kill ends only the child. RunGame never returns, so the child cannot run on
// into the rest of the test.
Ending RunGameInChild(const std::filesystem::path& folder, const Purchase& purchase, int killAt) {
  const pid_t child = ::fork();
  if (child == 0) RunGame(folder, purchase, killAt);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return Ending::Failed;
  // Only SIGKILL counts as the switch; a child ended by another signal falls through to Failed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Finished : Ending::Failed;
}

// Runs in the parent, where the switch is not installed, so these writes are not counted. Horse 0
// is stored as unlocked to give the test an older value that must survive each kill.
void SeedStore(const std::filesystem::path& file) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt(Prefs::Cash, kCash);
  store.SetInt(Prefs::UnlockHorseKey(0), Prefs::Yes);
  ASSERT_TRUE(store.CommitFrame());
}

TEST(PurchaseKilledAtEveryChange, KeepsTheCashAndTheItemBothOrNeither) {
  for (const Purchase& purchase : Purchases()) {
    SCOPED_TRACE(purchase.name);
    bool sawNeither = false, sawBoth = false, finished = false;
    // Each round starts from a fresh folder and kills one change later. If a run made 10 changes,
    // rounds 1 to 10 would be killed and round 11 would finish and end the loop, after its own
    // checks.
    for (int killAt = 1; killAt <= kMostChanges && !finished; ++killAt) {
      SCOPED_TRACE("killed before change " + std::to_string(killAt));
      testing::TempFolder folder;
      SeedStore(folder / "prefs.sqlite");
      const Ending ending = RunGameInChild(folder.path(), purchase, killAt);
      ASSERT_NE(ending, Ending::Failed);
      finished = ending == Ending::Finished;

      PreferenceStore store;
      ASSERT_TRUE(store.Open(folder / "prefs.sqlite")) << "the store opens without being set aside";
      const int cash = store.GetInt(Prefs::Cash);
      const int bought = purchase.bought(store);
      // For the horse, only 1000 with 0 or 300 with Yes will pass. Cash of 300 without the horse,
      // or the horse with 1000 still there, fails both.
      const bool neither = cash == kCash && bought == 0;
      const bool both = cash == kCash - purchase.price && bought == purchase.boughtAfter;
      EXPECT_TRUE(neither || both) << "cash " << cash << ", bought " << bought;
      EXPECT_EQ(store.GetInt(Prefs::UnlockHorseKey(0)), Prefs::Yes) << "what was stored before stays";
      if (finished) {
        EXPECT_TRUE(both) << "a run that quits keeps its purchase";
      }
      // Remembered over all rounds: without both outcomes seen, the kills might all have fallen on
      // one side of the purchase and proved nothing about storing it whole.
      sawNeither = sawNeither || neither;
      sawBoth = sawBoth || both;
    }
    EXPECT_TRUE(finished) << "a run makes fewer than " << kMostChanges << " changes";
    EXPECT_TRUE(sawNeither) << "some kill comes before the purchase is stored";
    EXPECT_TRUE(sawBoth) << "some kill comes after the purchase is stored";
  }
}

}  // namespace
}  // namespace torvu
