// The shipped on-screen controls panel, over a real player.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/scene/prefab.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "game/mission/controls_fixture.h"
#include "game/mission/touch_button.h"
#include "game/mission/touch_joystick.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using testing::ControlsFixture;
using testing::EntryOf;
using testing::Weapon;

// Puts the shipped panel in place of the controls the base fixture built, keeping that fixture's
// player and HUD.
struct PanelFixture : ControlsFixture {
  PlayerUIManager* panel = nullptr;

  PanelFixture() : ControlsFixture(Constants::Mode::StoryOne, 20) {
    // The base fixture's controls are switched off first, so that only the shipped panel answers
    // the player and the start event.
    controls->gameObject()->SetActive(false);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = Instantiate(Assets::Load<Prefab>("prefabs/mission/PlayerControls.json"), &canvas->transform());
    // A constructor cannot use the fatal assertions, which return from the function. The failure
    // is noted here, panel stays null, and each test asserts on it before going further.
    EXPECT_NE(root, nullptr);
    panel = root ? root->GetComponent<PlayerUIManager>() : nullptr;
    // Joined to the HUD before the first frames run below.
    if (panel) panel->hudMenu = hud;
    Seconds(0.1);
  }
};

TEST(PlayerControlsPanel, HasEveryButtonSetAndShowsTheControlsAtPlay) {
  PanelFixture f;
  ASSERT_NE(f.panel, nullptr);
  EXPECT_EQ(f.panel->gameObject()->name, "PlayerControls(Clone)");
  ASSERT_EQ(f.panel->weaponButtons.size(), 7u);
  // Walks the panel's object references by address, so a part left unconnected in the prefab fails
  // here rather than in play.
  for (const auto* part : {&f.panel->combatButton, &f.panel->combatButton2, &f.panel->jumpButton,
                           &f.panel->zoomButton, &f.panel->mountButton, &f.panel->disMountButton,
                           &f.panel->joystickButton, &f.panel->lockOnButton, &f.panel->actionButton,
                           &f.panel->bowZoomButton, &f.panel->bowIndicator, &f.panel->touchControls,
                           &f.panel->horseControl, &f.panel->thirdPersonControl, &f.panel->swimControl,
                           &f.panel->climbControl, &f.panel->healthKitButton, &f.panel->requiredHealthKitImage,
                           &f.panel->healthKitCountImage})
    EXPECT_TRUE(part->get() != nullptr);
  EXPECT_TRUE(f.panel->healthKitCountText);
  EXPECT_FALSE(f.panel->touchControls->activeInHierarchy()) << "hidden until play";
  // Raises the start event directly; the panel shows its controls on the event alone, with no
  // objective screen involved.
  HudMenuManager::onGameStart().Raise();
  EXPECT_TRUE(f.panel->touchControls->activeInHierarchy());
  EXPECT_TRUE(f.panel->joystickButton->activeInHierarchy());
  EXPECT_TRUE(f.panel->joystickButton->GetComponent<TouchJoystick>());
}

TEST(PlayerControlsPanel, EachWeaponButtonTappedPutsItsWeaponInHand) {
  PanelFixture f;
  ASSERT_NE(f.panel, nullptr);
  HudMenuManager::onGameStart().Raise();
  UiEvents& events = f.world.engine.Use<UiEvents>();
  // Each of the seven buttons once. The number of a button is also the value of its weapon, which
  // the cast below relies on.
  for (int i : {6, 1, 2, 3, 4, 5, 0}) {
    SCOPED_TRACE("weapon button " + std::to_string(i));
    std::string why;
    ASSERT_TRUE(events.Click(f.panel->weaponButtons[i]->gameObject(), &why)) << why;
    EXPECT_EQ(f.EntryInHand(), EntryOf(static_cast<Weapon>(i)));
    // Tries the next button round, 0 after 6, while the lock from the last change still holds. The
    // click must be refused, not merely have no effect.
    EXPECT_FALSE(events.Click(f.panel->weaponButtons[(i + 1) % 7]->gameObject())) << "locked out";
    // Long enough for the lock to end before the next button is tapped.
    f.Seconds(1.4);
  }
}

TEST(PlayerControlsPanel, EveryOnScreenButtonHoldsAnInputButtonThePlayerReads) {
  PanelFixture f;
  ASSERT_NE(f.panel, nullptr);
  int buttons = 0;
  for (TouchButton* button : f.panel->gameObject()->GetComponentsInChildren<TouchButton>(true)) {
    // The result tells whether the input knows a button of that name. Passing false leaves it
    // released, so checking the name presses nothing.
    EXPECT_TRUE(Input::SetButton(button->button, false)) << button->gameObject()->name << " holds " << button->button;
    ++buttons;
  }
  // A lower bound, so the loop cannot pass on an almost empty panel while new buttons may still be
  // added.
  EXPECT_GE(buttons, 9) << "strike, heavy strike, jump, zoom, lock-on, mount, use, dismount, let go";
  EXPECT_EQ(f.panel->combatButton->GetComponent<TouchButton>()->button, "Fire1");
  EXPECT_EQ(f.panel->jumpButton->GetComponent<TouchButton>()->button, "Jump");
  EXPECT_EQ(f.panel->lockOnButton->GetComponent<TouchButton>()->button, "LockOn");
  EXPECT_EQ(f.panel->mountButton->GetComponent<TouchButton>()->button, "Use");
  // Mounting and dismounting hold the same input button, so the two on-screen buttons differ only
  // in when they are shown.
  EXPECT_EQ(f.panel->disMountButton->GetComponent<TouchButton>()->button, "Use");
}

// The strike button pressed on screen strikes with the sword the level's zone handed.
TEST(PlayerControlsPanel, TheStrikeButtonStrikesThroughThePlayersInput) {
  PanelFixture f;
  ASSERT_NE(f.panel, nullptr);
  f.player.input->SetEnabled(true);
  // Stands 1.2 in front of the origin with 100 health, near enough for the sword to reach.
  CharacterHealth* target = f.world.Target("Dummy", {0, 0, 1.2f});
  HudMenuManager::onGameStart().Raise();
  f.panel->EquipWeapon_Sword();
  f.Seconds(0.1);
  std::string why;
  ASSERT_TRUE(f.world.engine.Use<UiEvents>().Click(f.panel->combatButton.get(), &why)) << why;
  f.Seconds(0.05);
  // Exactly one blow: a press that struck twice would take the damage off twice and fail.
  EXPECT_FLOAT_EQ(target->currentHealth, 100 - f.player.items->weaponInHand()->damage);
}

// The riding set has a strike of its own: a mounted level hides the walking
// set (and its dismount button), so the rider strikes from the saddle.
TEST(PlayerControlsPanel, TheRiderStrikesFromTheSaddleWithTheRidingSetsOwnButton) {
  PanelFixture f;
  ASSERT_NE(f.panel, nullptr);
  f.player.input->SetEnabled(true);
  GameObject* mount = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
  ASSERT_NE(mount, nullptr);
  // Moved to x = 1 before mounting, in line with the target, which stands 1.4 further along z.
  mount->transform().SetPosition({1, 0, 0});
  CharacterHealth* target = f.world.Target("Dummy", {1, 0, 1.4f});  // at a raider's striking distance
  f.Seconds(0.1);
  // Stored before the mounting and the start event, so that it already holds when the panel
  // decides which buttons to show.
  testing::Prefs::SetCurrentLevelOfStoryOne(5);  // the mill: the dismount button stays hidden
  ASSERT_TRUE(mount->GetComponent<Horse>()->Mount(f.player.object));
  HudMenuManager::onGameStart().Raise();
  f.panel->EquipWeapon_Sword();
  f.Seconds(0.1);
  ASSERT_TRUE(f.panel->horseControl->activeInHierarchy());
  EXPECT_FALSE(f.panel->combatButton->activeInHierarchy()) << "the walking set's strike went with it";
  EXPECT_FALSE(f.panel->disMountButton->activeInHierarchy());
  GameObject* strike = nullptr;
  // Searches active children only, so the strike found is one the rider can really press. The
  // walking set's button of the same name lies outside this part of the panel.
  for (TouchButton* button : f.panel->horseControl->GetComponentsInChildren<TouchButton>())
    if (button->button == "Fire1") strike = button->gameObject();
  ASSERT_NE(strike, nullptr);
  std::string why;
  ASSERT_TRUE(f.world.engine.Use<UiEvents>().Click(strike, &why)) << why;
  f.Seconds(0.05);
  // Only asks that the blow landed; the exact damage is checked by the strike on foot.
  EXPECT_LT(target->currentHealth, 100) << "struck from the saddle";
}

}  // namespace
}  // namespace torvu
