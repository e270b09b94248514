/*
 * Checks the two ways HideGameobject hides things: HideThis switches the whole object off, while
 * HideAnimator only disables the Animator and leaves the object active.
 */
#include "game/presentation/hide_gameobject.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

TEST(Hiders, HideTheirObjectOrStopItsAnimator) {
  Engine engine;
  testing::LogCapture log;
  GameObject* popup = GameObject::Create("Popup");
  auto* animator = popup->AddComponent<Animator>();
  auto* hider = popup->AddComponent<HideGameobject>();
  hider->HideAnimator();
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(popup->activeSelf());
  hider->HideThis();
  EXPECT_FALSE(popup->activeSelf());
  // With no Animator on the object, the call must log an error and return.
  GameObject::Create("Plain")->AddComponent<HideGameobject>()->HideAnimator();
  EXPECT_TRUE(log.Has(LogLevel::Error, "no animator"));
}

}  // namespace
}  // namespace torvu
