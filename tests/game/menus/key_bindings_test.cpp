/*
 * Checks that key choices are swapped, stored and taken up by a later run, and that the controls
 * panel binds the key a waiting row receives. KeyBindings::Rebind changes the live keys and stores
 * their names, while a new engine starts on its own keys until ApplyStored() is called. In the
 * panel a row's click starts the wait, a key pressed in a later frame ends it, and the rows show
 * what each action now has.
 */
#include "game/menus/key_bindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/text.h"
#include "game/core/log_capture.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/key_binding_row.h"
#include "game/menus/key_bindings_panel.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
constexpr double kFrame = 1.0 / 60;

class KeyBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(folder.path())); }
  // The result of Find is used unchecked, so the action must be one that exists.
  KeyCode KeyOf(std::string_view action) const { return KeyBindings::Current(*KeyBindings::Find(action)); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(kFrame);
  }
  // A later run of the game over the same store.
  void Restart() {
    // The old engine is destroyed before the new one is built, so there are never two at once. The
    // folder stays, and with it the stored choices.
    engine->Quit();
    engine.reset();
    engine = std::make_unique<Engine>();
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
  }

  testing::TempFolder folder;
  // Held by pointer so that Restart() can replace it, and declared after the folder so that it is
  // destroyed first.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(KeyBindingsTest, EveryActionStartsOnTheInputsOwnKeys) {
  for (const KeyBinding& binding : KeyBindings::All()) {
    EXPECT_EQ(KeyBindings::Current(binding), KeyBindings::Default(binding)) << binding.action;
    EXPECT_NE(KeyBindings::Default(binding), KeyCode::None) << binding.action;
    // Rebind refuses the game's own keys, so an action that started on one could not be given it
    // again by hand.
    EXPECT_FALSE(KeyBindings::IsReserved(KeyBindings::Default(binding))) << binding.action;
  }
  EXPECT_EQ(KeyOf("Forward"), KeyCode::W);
  EXPECT_EQ(KeyOf("Jump"), KeyCode::Space);
}

TEST_F(KeyBindingsTest, AKeyTakenFromAnotherActionIsSwappedAndBothAreKeptForTheNextRun) {
  std::string why;
  // W belongs to Forward, so Forward gets Jump's old key, the space bar, in exchange.
  ASSERT_TRUE(KeyBindings::Rebind("Jump", KeyCode::W, &why)) << why;
  EXPECT_EQ(KeyOf("Jump"), KeyCode::W);
  EXPECT_EQ(KeyOf("Forward"), KeyCode::Space) << "no key does two things";
  ASSERT_TRUE(KeyBindings::Rebind("Crouch", KeyCode::K, &why)) << why;
  EXPECT_EQ(Prefs::GetKeyBinding("Jump"), "w");
  EXPECT_EQ(Prefs::GetKeyBinding("Crouch"), "k");
  Frames(1);
  Restart();
  EXPECT_EQ(KeyOf("Jump"), KeyCode::Space) << "a new run starts on the input's own keys";
  // Forward was never chosen directly, yet it comes back on the space bar: the swap must store
  // both sides.
  KeyBindings::ApplyStored();
  EXPECT_EQ(KeyOf("Jump"), KeyCode::W);
  EXPECT_EQ(KeyOf("Forward"), KeyCode::Space);
  EXPECT_EQ(KeyOf("Crouch"), KeyCode::K);
  // The key is held down for a frame to show that the input itself follows the new keys, not just
  // the table of bindings.
  Input::SetKey(KeyCode::Space, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1) << "the space bar walks forward now";
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(KeyBindingsTest, TheGamesOwnKeysAndOtherDevicesCannotBeBound) {
  // The list mixes keys the game uses itself with a mouse button, a gamepad button and no key at
  // all. Each is refused with the same reason.
  for (KeyCode key : {KeyCode::Escape, KeyCode::F3, KeyCode::F12, KeyCode::Alpha1, KeyCode::Alpha0, KeyCode::G,
                      KeyCode::Q, KeyCode::Backspace, KeyCode::Return, KeyCode::Mouse0, KeyCode::PadA, KeyCode::None}) {
    std::string why;
    EXPECT_FALSE(KeyBindings::Rebind("Jump", key, &why)) << KeyCodeName(key);
    EXPECT_NE(why.find("kept for the game"), std::string::npos) << why;
  }
  std::string why;
  EXPECT_FALSE(KeyBindings::Rebind("Fly", KeyCode::K, &why));
  EXPECT_NE(why.find("no action 'Fly'"), std::string::npos) << why;
  EXPECT_EQ(KeyOf("Jump"), KeyCode::Space);
  // A refused key must leave no trace in the store, or the next run would try to apply it.
  EXPECT_TRUE(Prefs::GetKeyBinding("Jump").empty());
}

TEST_F(KeyBindingsTest, AStoredKeyThatCannotBeBoundIsLoggedAndTheActionKeepsItsFirstKey) {
  // Three kinds of stored text: a name that is no key, a real key that is reserved, and "none",
  // which is a valid choice and leaves the action without a key.
  Prefs::SetKeyBinding("Jump", "space bar");
  Prefs::SetKeyBinding("Use", "escape");
  Prefs::SetKeyBinding("Run", "none");  // its key went to another action
  testing::LogCapture log;
  KeyBindings::ApplyStored();
  EXPECT_EQ(KeyOf("Jump"), KeyCode::Space);
  EXPECT_EQ(KeyOf("Use"), KeyCode::E);
  EXPECT_EQ(KeyOf("Run"), KeyCode::None);
  EXPECT_TRUE(log.Has(LogLevel::Error, "'space bar' stored for Jump"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "'escape' stored for Use"));
  // Exactly two errors, so the stored "none" was taken without complaint.
  EXPECT_EQ(log.Count(LogLevel::Error, "key bindings"), 2);
}

TEST_F(KeyBindingsTest, ResetGivesEveryActionItsFirstKeyAndForgetsTheChoices) {
  std::string why;
  ASSERT_TRUE(KeyBindings::Rebind("Left", KeyCode::J, &why));
  ASSERT_TRUE(KeyBindings::Rebind("Zoom", KeyCode::LeftShift, &why));
  KeyBindings::ResetAll();
  for (const KeyBinding& binding : KeyBindings::All()) {
    EXPECT_EQ(KeyBindings::Current(binding), KeyBindings::Default(binding)) << binding.action;
    // The stored entries are removed, not overwritten with the first keys, so an action that was
    // reset has no choice on record.
    EXPECT_FALSE(PlayerPrefs::HasKey(Prefs::KeyBindingKey(binding.action))) << binding.action;
  }
}

// Presses a row as the selection does with return: in the frame the key went down.
class PressesOnReturn final : public Component {
 public:
  KeyBindingRow* row = nullptr;
  void Update() override {
    // The row begins to wait while return still counts as just pressed, so a panel that listened
    // in that same frame would take return as the new key.
    if (Input::GetKeyDown(KeyCode::Return)) row->OnClick_Rebind();
  }
};

// The controls panel with two rows, as the settings hold it.
class KeyBindingsPanelTest : public KeyBindingsTest {
 protected:
  void SetUp() override {
    // The base opens the preferences, which has to happen before any row or panel is made.
    KeyBindingsTest::SetUp();
    GameObject* object = GameObject::Create("Controls");
    panel = object->AddComponent<KeyBindingsPanel>();
    panel->message = GameObject::Create("Message")->AddComponent<Text>();
    jump = Row(object, "Jump");
    forward = Row(object, "Forward");
    Frames(1);
  }
  KeyBindingRow* Row(GameObject* parent, const char* action) {
    GameObject* object = GameObject::Create(std::string(action) + "Row");
    // The rows are children of the object that carries the panel.
    object->transform().SetParent(&parent->transform(), false);
    auto* row = object->AddComponent<KeyBindingRow>();
    row->action = action;
    row->keyText = GameObject::Create("Key")->AddComponent<Text>();
    row->Show(false);
    return row;
  }
  // Two frames follow the tap, so one press is dealt with before the next begins.
  void Press(KeyCode key) {
    Input::TapKey(key);
    Frames(2);
  }

  KeyBindingsPanel* panel = nullptr;
  KeyBindingRow* jump = nullptr;
  KeyBindingRow* forward = nullptr;
};

TEST_F(KeyBindingsPanelTest, ARowTakesTheNextKeyPressedAfterItsOwnPress) {
  EXPECT_EQ(jump->keyText->text, "space");
  GameObject::Create("Selection")->AddComponent<PressesOnReturn>()->row = jump;
  Input::TapKey(KeyCode::Return);
  Frames(2);
  EXPECT_EQ(panel->awaiting(), jump) << "that press is not the key";
  EXPECT_EQ(jump->keyText->text, "...");
  // Escape neither binds nor ends the wait, whereas another reserved key, such as F3 in the next
  // test, ends it with a message.
  Press(KeyCode::Escape);
  EXPECT_EQ(panel->awaiting(), jump) << "escape leaves the settings, it is never bound";
  // W is Forward's key, so this press also tests the swap as the two rows show it.
  Press(KeyCode::W);
  EXPECT_EQ(panel->awaiting(), nullptr);
  EXPECT_EQ(jump->keyText->text, "w");
  EXPECT_EQ(forward->keyText->text, "space") << "the other row shows the swap";
  EXPECT_EQ(panel->message->text, "");
}

TEST_F(KeyBindingsPanelTest, ARefusedKeySaysWhyAndResetBringsTheFirstKeysBack) {
  jump->OnClick_Rebind();
  // The frame between the click and the key matters, because a row does not take a key from the
  // frame of its own press.
  Frames(1);
  Press(KeyCode::F3);
  EXPECT_EQ(panel->message->text, "f3 is kept for the game");
  EXPECT_EQ(jump->keyText->text, "space");
  forward->OnClick_Rebind();
  Frames(1);
  Press(KeyCode::I);
  EXPECT_EQ(forward->keyText->text, "i");
  EXPECT_EQ(panel->message->text, "") << "the next wait clears the line";
  panel->OnClick_ResetKeys();
  // No frame is run after the reset, so the rows must be redrawn by the reset itself.
  EXPECT_EQ(forward->keyText->text, "w");
  EXPECT_EQ(KeyOf("Forward"), KeyCode::W);
}

}  // namespace
}  // namespace torvu
