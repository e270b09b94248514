/*
 * Checks that KeyToggle flips its target's active state once per tap of F3, and that calling
 * Toggle without a target logs an error.
 */
#include "game/screen_tools/key_toggle.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

TEST(KeyToggles, F3SwitchesTheReadoutOnAndOff) {
  Engine engine;
  GameObject* readout = GameObject::Create("FPS");
  readout->SetActive(false);
  auto* toggle = GameObject::Create("Keys")->AddComponent<KeyToggle>();
  toggle->target = readout;
  Input::TapKey(KeyCode::F3);
  // Several frames run after each tap, yet the state may flip just once.
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  EXPECT_TRUE(readout->activeSelf());
  Input::TapKey(KeyCode::F3);
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  EXPECT_FALSE(readout->activeSelf());
  testing::LogCapture log;
  toggle->target = nullptr;
  toggle->Toggle();
  EXPECT_TRUE(log.Has(LogLevel::Error, "nothing to switch"));
  // Input state is shared beyond this engine, so it is cleared for later tests.
  Input::ResetInputAxes();
}

}  // namespace
}  // namespace torvu
