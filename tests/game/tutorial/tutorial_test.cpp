/*
 * Runs the tutorial overlay over the first story level: instruction panels timed from the start of
 * play, zones that hold the player in front of an action panel, and the buttons that let the
 * player go. Each test builds its own fixture, drives the HUD, a zone or a button, lets simulated
 * seconds pass and then reads which objects are active. Zones reach the menu manager through its
 * static instance, and the manager reaches the player through the spawner. The last tests take
 * such pieces away and expect a logged error while play goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/log_capture.h"
#include "game/mission/controls_fixture.h"
#include "game/tutorial/arrow_indicator.h"
#include "game/tutorial/tutorial_menu_manager.h"
#include "game/tutorial/tutorial_trigger.h"

namespace torvu {
namespace {

using testing::ControlsFixture;
using testing::LogCapture;

// The first story level with its tutorial overlay (three instruction panels
// and the three action panels, all hidden), the guiding arrow and a scout
// ahead of the player to lock on to.
struct TutorialFixture {
  ControlsFixture f{Constants::Mode::StoryOne, 0};
  TutorialMenuManager* tutorial = nullptr;
  std::vector<GameObject*> panels;
  GameObject* crouchPanel = nullptr;
  GameObject* jumpPanel = nullptr;
  GameObject* lockOnPanel = nullptr;
  ArrowIndicator* arrowIndicator = nullptr;
  GameObject* arrow = nullptr;
  CharacterHealth* scout = nullptr;

  // The overlay and the guide are switched on only after their fields are set, so their components
  // wake up fully wired. The short run at the end gives the new scene some frames before a test
  // acts on it.
  explicit TutorialFixture(float delay = 1, int panelCount = 3) {
    Time::SetTimeScale(1);
    f.player.input->SetEnabled(true);
    scout = f.world.Target("Scout", {0, 0, 6});
    GameObject* overlay = ControlsFixture::Panel("Tutorial");
    tutorial = overlay->AddComponent<TutorialMenuManager>();
    tutorial->uiMan = f.controls;
    tutorial->delayInTutorial = delay;
    // The list order is the order of showing, and the loop index is what PanelsShown reports. A
    // count of 0 leaves the list empty for the test without panels.
    for (int i = 0; i < panelCount; ++i) {
      panels.push_back(ControlsFixture::Panel(("Panel" + std::to_string(i)).c_str()));
      tutorial->tutorialObjects.emplace_back(panels.back());
    }
    tutorial->crouchTutorial = crouchPanel = ControlsFixture::Panel("CrouchPanel");
    tutorial->jumpTutorial = jumpPanel = ControlsFixture::Panel("JumpPanel");
    tutorial->lockOnTutorial = lockOnPanel = ControlsFixture::Panel("LockOnPanel");
    overlay->SetActive(true);
    GameObject* guide = ControlsFixture::Panel("ArrowIndicator");
    arrowIndicator = guide->AddComponent<ArrowIndicator>();
    arrowIndicator->arrow = arrow = ControlsFixture::Panel("Arrow");
    guide->SetActive(true);
    f.Seconds(0.1);
  }
  // Input axes and the time scale are static and outlive the fixture. A test that ends with the
  // stick pushed or the clock stopped, even by a failed ASSERT, would otherwise hand that state to
  // the next one.
  ~TutorialFixture() {
    Input::ResetInputAxes();
    Time::SetTimeScale(1);
  }

  void Play() { f.hud->OnClick_StartGame(); }
  // The instruction panels up, by index.
  std::vector<int> PanelsShown() const {
    // Returning the indices catches a wrong panel as well as two panels up at once. The fixture
    // keeps its own pointers, so a panel dropped from the tutorial's list can still be checked.
    std::vector<int> shown;
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (panels[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  bool JoystickShown() const { return f.controls->joystickButton->activeSelf(); }
  // The default place is far ahead of the player, so tests that use it fire the zone by calling
  // OnTriggerEnter themselves.
  TutorialTrigger* Zone(TutorialTriggerType type, Vector3 where = {0, 1, 30}) {
    BoxCollider* box = f.world.Box("TutorialZone", where, {4, 2, 1}, true);
    auto* zone = box->gameObject()->AddComponent<TutorialTrigger>();
    zone->triggerType = type;
    return zone;
  }
  Collider* PlayerBody() const { return f.player.object->GetComponent<CapsuleCollider>(); }
};

using Shown = std::vector<int>;

TEST(TutorialPanels, ShowOneAfterAnotherTheDelayAfterPlayThenHalfOfItAfterEachClose) {
  // Two delays prove that both pauses scale with the setting. With 3, the first panel is still
  // down 2.9 s after play and up at 3.05 s; after a close the next is down at 1.4 s and up at 1.55
  // s.
  for (float delay : {1.0f, 3.0f}) {
    SCOPED_TRACE("delay " + std::to_string(delay));
    TutorialFixture t(delay);
    // This wait is longer than the delay, so a countdown that began with the scene instead of with
    // play would show panel 0 here.
    t.f.Seconds(delay + 1);
    EXPECT_EQ(t.PanelsShown(), Shown{}) << "nothing before play";
    t.Play();
    t.f.Seconds(delay - 0.1);
    EXPECT_EQ(t.PanelsShown(), Shown{});
    t.f.Seconds(0.15);
    EXPECT_EQ(t.PanelsShown(), Shown{0});
    for (int next : {1, 2}) {
      t.tutorial->OnClick_PlayedTutorial();
      EXPECT_EQ(t.PanelsShown(), Shown{});
      t.f.Seconds(delay / 2 - 0.1);
      EXPECT_EQ(t.PanelsShown(), Shown{});
      t.f.Seconds(0.15);
      EXPECT_EQ(t.PanelsShown(), Shown{next});
    }
    t.tutorial->OnClick_PlayedTutorial();
    t.f.Seconds(delay * 2);
    EXPECT_EQ(t.PanelsShown(), Shown{}) << "closing the last panel ends the walk-through";
    // One close more than there are panels must neither restart the walk-through nor bring a panel
    // back.
    t.tutorial->OnClick_PlayedTutorial();
    t.f.Seconds(delay * 2);
    EXPECT_EQ(t.PanelsShown(), Shown{});
  }
}

TEST(TutorialPanels, FirstCloseShowsTheStickSecondTheArrowLaterOnesNeither) {
  TutorialFixture t;
  t.Play();
  t.f.Seconds(0.1);
  EXPECT_FALSE(t.JoystickShown()) << "the first level starts without the stick";
  // With the delay of 1, panel 0 is up after 0.1 + 1 = 1.1 s. The pauses after a close are 0.5 s,
  // which the 0.6 s waits below cover.
  t.f.Seconds(1);
  EXPECT_FALSE(t.arrow->activeSelf());
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_TRUE(t.JoystickShown());
  EXPECT_FALSE(t.arrow->activeSelf());
  // The stick is hidden by hand so that a second close that showed it again would be noticed. The
  // arrow gets the same treatment before the third close.
  t.f.controls->joystickButton->SetActive(false);
  t.f.Seconds(0.6);
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_TRUE(t.arrow->activeSelf());
  EXPECT_FALSE(t.JoystickShown());
  t.arrow->SetActive(false);
  t.f.Seconds(0.6);
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_FALSE(t.JoystickShown());
  EXPECT_FALSE(t.arrow->activeSelf());
}

TEST(TutorialPanels, TheDelayStandsStillWhileTheGameIsFrozen) {
  TutorialFixture t;
  t.Play();
  t.f.Seconds(0.5);
  Time::SetTimeScale(0);
  // The frozen 3 s would be enough for the panel three times over. Only 0.5 + 0.6 = 1.1 s of
  // running time count towards the delay of 1.
  t.f.Seconds(3);
  EXPECT_EQ(t.PanelsShown(), Shown{});
  Time::SetTimeScale(1);
  t.f.Seconds(0.6);
  EXPECT_EQ(t.PanelsShown(), Shown{0});
}

TEST(TutorialPanels, ADisabledTutorialIgnoresPlay) {
  TutorialFixture t;
  // The overlay is off only at the moment play starts. Switching it back on does not replay the
  // start, so nothing comes even after twice the delay.
  t.tutorial->gameObject()->SetActive(false);
  t.Play();
  t.tutorial->gameObject()->SetActive(true);
  t.f.Seconds(2);
  EXPECT_EQ(t.PanelsShown(), Shown{});
}

struct ZoneCase {
  TutorialTriggerType type;
  const char* name;
};
const ZoneCase kZoneCases[] = {{TutorialTriggerType::Crouch, "crouch"}, {TutorialTriggerType::LockOnEnemy, "lock-on"}};

TEST(TutorialZones, ThePlayerWalkingInIsHeldInFrontOfThePanelOnce) {
  for (const ZoneCase& c : kZoneCases) {
    SCOPED_TRACE(c.name);
    TutorialFixture t;
    TutorialTrigger* zone = t.Zone(c.type, {0, 1, 3});
    GameObject* panel = c.type == TutorialTriggerType::Crouch ? t.crouchPanel : t.lockOnPanel;
    GameObject* other = c.type == TutorialTriggerType::Crouch ? t.lockOnPanel : t.crouchPanel;
    // The stick stays pushed forward through the hold and after it, so only the input lock can
    // explain the stop, and only its release the walk afterwards.
    Input::SetAxis("Vertical", 1);
    t.f.Seconds(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FALSE(zone->gameObject()->activeSelf()) << "the zone fires once";
    const Vector3 held = t.f.player.position();
    EXPECT_LT(held.z, 3);
    t.f.Seconds(1);
    EXPECT_NEAR(t.f.player.position().z, held.z, 0.01f) << "the stick no longer moves the player";
    if (c.type == TutorialTriggerType::Crouch) t.tutorial->OnClick_PressCrouchButton();
    else t.tutorial->OnClick_PressLockOnButton();
    EXPECT_FALSE(panel->activeSelf());
    t.f.Seconds(0.5);
    EXPECT_GT(t.f.player.position().z, held.z + 0.3f) << "let go, the player walks on";
    // Back through where the zone was: nothing stops the player again.
    panel->SetActive(false);
    Input::SetAxis("Vertical", -1);
    t.f.Seconds(2.5);
    EXPECT_FALSE(panel->activeSelf());
    // Ending below z 1 shows that the player got all the way back without being held again.
    EXPECT_LT(t.f.player.position().z, 1);
  }
}

TEST(TutorialZones, AnythingButThePlayerOrAnUnknownKindLeavesTheZoneArmed) {
  TutorialFixture t;
  TutorialTrigger* zone = t.Zone(TutorialTriggerType::Crouch);
  BoxCollider* enemy = t.f.world.Box("Enemy", {5, 1, 30}, {1, 2, 1});
  enemy->gameObject()->tag = "Enemy";
  zone->OnTriggerEnter(enemy);
  zone->OnTriggerEnter(nullptr);
  EXPECT_TRUE(zone->gameObject()->activeSelf());
  EXPECT_FALSE(t.crouchPanel->activeSelf());
  // The value 7 matches no kind the zone handles. Such a zone must not lock the input, since no
  // panel would come up to release it.
  zone->triggerType = static_cast<TutorialTriggerType>(7);
  zone->OnTriggerEnter(t.PlayerBody());
  EXPECT_TRUE(zone->gameObject()->activeSelf());
  EXPECT_FALSE(t.crouchPanel->activeSelf() || t.lockOnPanel->activeSelf());
  EXPECT_FALSE(t.f.player.input->inputLocked);
  // Setting a known kind again lets the same zone fire, which proves that the refused calls above
  // did not use it up.
  zone->triggerType = TutorialTriggerType::Crouch;
  zone->OnTriggerEnter(t.PlayerBody());
  EXPECT_TRUE(t.crouchPanel->activeSelf());
  EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST(TutorialActions, CrouchButtonLetsGoAndCrouchesOnce) {
  TutorialFixture t;
  t.Zone(TutorialTriggerType::Crouch)->OnTriggerEnter(t.PlayerBody());
  // The second that passes shows that the zone alone does not make the player crouch; that takes
  // the button.
  t.f.Seconds(1);
  EXPECT_FALSE(t.f.player.motor->isCrouching());
  EXPECT_TRUE(t.f.player.input->inputLocked);
  t.tutorial->OnClick_PressCrouchButton();
  EXPECT_FALSE(t.f.player.input->inputLocked);
  EXPECT_FALSE(t.crouchPanel->activeSelf());
  t.f.Seconds(0.5);
  EXPECT_TRUE(t.f.player.motor->isCrouching());
}

TEST(TutorialActions, JumpButtonJumpsWithoutStamina) {
  TutorialFixture t;
  t.tutorial->ShowJumpTutorial();
  EXPECT_TRUE(t.jumpPanel->activeSelf());
  // The panel is opened directly, without a zone, so the test takes the input lock itself to give
  // the button something to release.
  t.f.player.input->LockInput();
  // Without regeneration, stamina stays at 0 through the jump, so the last check shows that the
  // jump neither needed nor changed it.
  t.f.player.motor->staminaRegen = 0;
  t.f.player.motor->stamina = 0;  // too tired for an ordinary jump
  t.tutorial->OnClick_PressJumpButton();
  EXPECT_FALSE(t.jumpPanel->activeSelf());
  EXPECT_FALSE(t.f.player.input->inputLocked);
  t.f.Seconds(0.2);
  EXPECT_GT(t.f.player.position().y, 0.3f);
  EXPECT_EQ(t.f.player.motor->stamina, 0);
}

TEST(TutorialActions, LockOnButtonLocksOnToTheEnemyInSight) {
  TutorialFixture t;
  t.Zone(TutorialTriggerType::LockOnEnemy)->OnTriggerEnter(t.PlayerBody());
  EXPECT_EQ(t.f.player.lockOn->target(), nullptr);
  t.tutorial->OnClick_PressLockOnButton();
  EXPECT_EQ(t.f.player.lockOn->target(), t.scout->gameObject());
  EXPECT_FALSE(t.f.player.input->inputLocked);
}

TEST(TutorialActions, TheGameplayLockOnToggleFirstLetsGoThenLocksOnInTurn) {
  TutorialFixture t;
  t.Play();
  t.f.player.lockOn->LockOnTarget();
  ASSERT_EQ(t.f.player.lockOn->target(), t.scout->gameObject());
  // The lock is already held when the loop begins, so the first press lets go and the presses
  // alternate from there.
  for (bool lockedAfter : {false, true, false, true}) {
    t.tutorial->OnClick_PressLockOnGameplay();
    t.f.Seconds(0.1);
    EXPECT_EQ(t.f.player.lockOn->target(), lockedAfter ? t.scout->gameObject() : nullptr);
  }
}

// ---- missing pieces: logged, and play goes on ----

TEST(TutorialMissingPieces, PanelsStickArrowAndPlayerMissingAreLoggedAndPlayGoesOn) {
  // Declared before the fixture, the capture is listening while the scene is built and is
  // destroyed after it.
  LogCapture log;
  TutorialFixture t;
  t.tutorial->uiMan = nullptr;
  t.tutorial->tutorialObjects[1] = nullptr;
  t.arrowIndicator->arrow = nullptr;
  t.Play();
  t.f.Seconds(1.1);
  // Panel 0 comes up as usual, and closing it asks for the missing stick. Half a second later the
  // empty slot 1 is logged, yet the next close still counts as the second and asks for the arrow,
  // and panel 2 follows.
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no player controls"));
  t.f.Seconds(0.6);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no instruction panel to show"));
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no arrow to show"));
  t.f.Seconds(0.6);
  EXPECT_EQ(t.PanelsShown(), Shown{2}) << "the walk-through goes on past the missing panel";

  t.f.spawner->currentPlayer = nullptr;
  t.tutorial->OnClick_PressLockOnGameplay();
  t.tutorial->OnClick_PressCrouchButton();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no spawned player"));
}

TEST(TutorialMissingPieces, NoPanelsAtAllIsLoggedNotShown) {
  LogCapture log;
  TutorialFixture t(1, 0);
  t.Play();
  t.f.Seconds(1.1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no instruction panel 0"));
  // With an empty list no panel ever came up, so this close must not count as the first one, which
  // would show the stick.
  t.tutorial->OnClick_PlayedTutorial();
  EXPECT_FALSE(t.JoystickShown());
}

TEST(TutorialMissingPieces, AZoneWithNoPanelToShowDoesNotHoldThePlayer) {
  LogCapture log;
  TutorialFixture t;
  t.tutorial->crouchTutorial = nullptr;
  TutorialTrigger* crouch = t.Zone(TutorialTriggerType::Crouch);
  crouch->OnTriggerEnter(t.PlayerBody());
  EXPECT_TRUE(log.Has(LogLevel::Error, "no crouch panel"));
  EXPECT_FALSE(t.f.player.input->inputLocked);
  // The zone is used up even though it had nothing to show. The input stays free, because without
  // a panel there would be no button to release it.
  EXPECT_FALSE(crouch->gameObject()->activeSelf());

  Destroy(t.tutorial->gameObject());
  // Destruction needs a frame to take effect, after which the static instance reads null and the
  // next zone finds no tutorial.
  t.f.Seconds(0.1);
  ASSERT_EQ(TutorialMenuManager::Instance(), nullptr);
  TutorialTrigger* lockOn = t.Zone(TutorialTriggerType::LockOnEnemy);
  lockOn->OnTriggerEnter(t.PlayerBody());
  EXPECT_TRUE(log.Has(LogLevel::Error, "no tutorial"));
  EXPECT_FALSE(t.f.player.input->inputLocked);
}

}  // namespace
}  // namespace torvu
