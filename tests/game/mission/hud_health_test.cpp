/*
 * Steps a real engine one fixed frame at a time and checks what the player's health bar, the
 * locked target's panel and the timed instruction banner show. The health tests share a fixture
 * that builds a player and both HUD components. A test changes a health value, runs a frame so
 * that the components can react, then reads a fill, the flash's alpha or a panel's state. The
 * components are never handed the player, only its tag is set, and the respawn test depends on
 * that. The banner test builds its own engine and measures in simulated seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/locked_target_health.h"
#include "game/mission/player_health_bar.h"
#include "packages/character/character_health.h"
#include "packages/character/lock_on.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

Image* UiImage(const std::string& name) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<RectTransform>();
  return object->AddComponent<Image>();
}

// The HUD's health pieces and a player of 100 health.
class HudHealth : public ::testing::Test {
 protected:
  // The warning and the target panel start switched off, so a test that finds one on knows a
  // component did it.
  HudHealth() {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    health = player->AddComponent<CharacterHealth>();
    lockOn = player->AddComponent<LockOn>();
    GameObject* hud = GameObject::Create("Health");
    bar = hud->AddComponent<PlayerHealthBar>();
    bar->fill = UiImage("Fill");
    bar->damageFlash = UiImage("Flash");
    bar->lowHealthWarning = GameObject::Create("LowHealth");
    bar->lowHealthWarning->SetActive(false);
    target = hud->AddComponent<LockedTargetHealth>();
    target->panel = GameObject::Create("TargetHealth");
    target->panel->SetActive(false);
    target->fill = UiImage("TargetFill");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  float Flash() const { return bar->damageFlash->color.a; }
  bool Warned() const { return bar->lowHealthWarning->activeSelf(); }

  // Built before the constructor body creates objects in it. The pointers below are borrowed: once
  // a test destroys the player, health and lockOn must not be used again.
  Engine engine;
  CharacterHealth* health;
  LockOn* lockOn;
  PlayerHealthBar* bar;
  LockedTargetHealth* target;
};

TEST_F(HudHealth, TheBarFollowsTheHealthAndABlowFlashesThenFades) {
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 1);
  EXPECT_EQ(Flash(), 0) << "the first look is no blow";
  health->SetHealth(60);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.6f);
  // Read a frame after the blow, when the fade may have begun, hence a lower bound and no exact
  // value.
  EXPECT_GT(Flash(), 0.3f);
  // The cast cuts off a part frame, which the two extra frames make up for: a flashTime of 0.51 s
  // gives 30.6, cut to 30, so 32 frames run.
  Frames(static_cast<int>(bar->flashTime / kFrame) + 2);
  EXPECT_EQ(Flash(), 0);
  health->SetHealth(90);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.9f);
  EXPECT_EQ(Flash(), 0) << "healing does not flash";
}

struct LowCase {
  float health;
  bool warned;
};

// HudHealth is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LowHealthWarning : public HudHealth, public ::testing::WithParamInterface<LowCase> {};

TEST_P(LowHealthWarning, ShowsAtOrBelowThreeTenthsWhileAlive) {
  // Set before the bar's first frame, so the warning has to come from the value itself, not from a
  // drop the bar has watched.
  health->SetHealth(GetParam().health);
  Frames(1);
  EXPECT_EQ(Warned(), GetParam().warned) << "health " << GetParam().health;
}

// 30 of 100 is exactly the limit and warns, 31 does not; 0 lies below it too, but the player is
// dead.
INSTANTIATE_TEST_SUITE_P(Healths, LowHealthWarning,
                         ::testing::Values(LowCase{100, false}, LowCase{31, false}, LowCase{30, true}, LowCase{5, true},
                                           LowCase{0, false}));

TEST_F(HudHealth, ARespawnedPlayerIsFollowedAgain) {
  health->SetHealth(20);
  Frames(1);
  ASSERT_TRUE(Warned());
  Destroy(health->gameObject());
  Frames(2);  // gone at the end of the first
  EXPECT_FALSE(Warned()) << "no player, no warning";
  GameObject* next = GameObject::Create("Player");
  next->tag = "Player";
  // Half health from the start: a bar that took a new player to begin at full would see a drop
  // from 100 to 50 and flash.
  next->AddComponent<CharacterHealth>()->SetHealth(50);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.5f);
  EXPECT_EQ(Flash(), 0) << "a new player is no blow";
}

TEST_F(HudHealth, TheLockedEnemysHealthShowsWhileItIsHeldAndAlive) {
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->tag = "Enemy";
  enemy->transform().localPosition = {0, 0, 3};
  enemy->AddComponent<BoxCollider>();
  auto* enemyHealth = enemy->AddComponent<CharacterHealth>();
  Frames(1);
  EXPECT_FALSE(target->panel->activeSelf());
  ASSERT_TRUE(lockOn->TryLockOn());
  enemyHealth->SetHealth(25);
  Frames(1);
  EXPECT_TRUE(target->panel->activeSelf());
  EXPECT_FLOAT_EQ(target->fill->fillAmount, 0.25f);
  // Nothing here releases the lock, so the death alone has to close the panel.
  enemyHealth->SetHealth(0);
  Frames(1);
  EXPECT_FALSE(target->panel->activeSelf());
}

struct BannerCase {
  const char* name;
  float hideAfter;
  float secondShowAt;  // < 0: shown once
  float shownUntil;    // seconds after the first show; < 0: stays
};

void PrintTo(const BannerCase& banner, std::ostream* os) { *os << banner.name; }

class WaveBanner : public ::testing::TestWithParam<BannerCase> {};

// The wave defence's banner clears the view on its own; a new wave shown
// before then keeps it up for its own time.
TEST_P(WaveBanner, HidesItselfAfterItsTime) {
  Engine engine;
  GameObject* popup = GameObject::Create("InstructionPopup");
  auto* banner = popup->AddComponent<GameplayInstruction>();
  banner->instructionText = GameObject::Create("Text")->AddComponent<Text>();
  banner->hideAfter = GetParam().hideAfter;
  // Closed first, so that showing has to open it: a popup still closed would be recorded as hidden
  // after one frame and fail each case.
  popup->SetActive(false);
  banner->ShowInstruction("Enemy Rush Wave 1");
  double now = 0;
  bool secondShown = GetParam().secondShowAt < 0;
  float hiddenAt = -1;
  while (now < 12) {
    if (!secondShown && now >= GetParam().secondShowAt) {
      banner->ShowInstruction("Intruders Wave 2");
      secondShown = true;
    }
    engine.Step(kFrame);
    now += kFrame;
    if (hiddenAt < 0 && !popup->activeSelf()) hiddenAt = static_cast<float>(now);
  }
  if (GetParam().shownUntil < 0) {
    EXPECT_LT(hiddenAt, 0) << "hidden at " << hiddenAt;
  } else {
    EXPECT_NEAR(hiddenAt, GetParam().shownUntil, 0.05f);
  }
}

// With hideAfter 4 and a second showing at 3 s the banner goes at 3 + 4 = 7 s, not at 4 s. A
// hideAfter of 0 keeps it up for all 12 s of the loop.
INSTANTIATE_TEST_SUITE_P(Banners, WaveBanner,
                         ::testing::Values(BannerCase{"stays_without_a_time", 0, -1, -1},
                                           BannerCase{"hides_after_its_time", 4, -1, 4},
                                           BannerCase{"a_new_wave_starts_the_time_again", 4, 3, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvu
