// The bot over the shipped on-screen controls and a real player in a small
// level of its own: it reads what the level shows (a flag, a foe, a horse,
// its own health) and answers with its fingers alone.
#include <gtest/gtest.h>

#include "engine/scene/prefab.h"
#include "engine/ui/canvas.h"
#include "game/bot/bot_player.h"
#include "game/mission/controls_fixture.h"
#include "game/mission/level_manager.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using testing::ControlsFixture;

struct BotFixture : ControlsFixture {
  PlayerUIManager* panel = nullptr;

  BotFixture() : ControlsFixture(Constants::Mode::StoryOne, 20) {
    controls->gameObject()->SetActive(false);
    player.input->SetEnabled(true);  // the player's hands read the controls
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = Instantiate(Assets::Load<Prefab>("prefabs/mission/PlayerControls.json"), &canvas->transform());
    EXPECT_NE(root, nullptr);
    panel = root ? root->GetComponent<PlayerUIManager>() : nullptr;
    if (panel) panel->hudMenu = hud;
    HudMenuManager::onGameStart.Raise();  // play is on: the controls are up
    Seconds(0.1);
  }

  // The bot plays for `seconds`, a frame at a time.
  void Play(double seconds) {
    BotPlayer bot(world.engine);
    for (int frame = 0; frame < static_cast<int>(seconds / testing::CharacterWorld::kFrame + 0.5); ++frame) {
      bot.Step();
      world.engine.Step(testing::CharacterWorld::kFrame);
    }
    bot.Stop();
  }
  void Hurt(float amount) { player.health->TakeDamage({amount, {}, {}, nullptr}); }
};

TEST(BotPlayer, WalksToTheFlagTheLevelShows) {
  BotFixture f;

  GameObject* flag = f.world.Box("Flag", {6, 1.5f, 8}, {2, 3, 2}, true)->gameObject();
  flag->tag = "Flag";
  f.Play(5);
  EXPECT_LT(FlatDistance(f.player.position(), flag->transform().position()), 1.2f);
}

TEST(BotPlayer, LocksOnToAFoeAndStrikesItDownInReach) {
  BotFixture f;
  CharacterHealth* foe = f.world.Target("Raider", {0, 0, 5});
  f.Play(1);
  EXPECT_EQ(f.player.lockOn->target(), foe->gameObject());
  EXPECT_GE(f.player.items->entryInHand(), 0) << "a blade taken up from the weapon buttons";
  f.Play(5);
  EXPECT_TRUE(foe->IsDead());
}

TEST(BotPlayer, HealsWithAKitWhenLowAndNeverSendsForTheShopWithoutOne) {
  {
    BotFixture f;
    testing::Prefs::SetHealthCount(2);
    f.panel->InitHealthKitCount();
    f.Hurt(70);
    f.Play(0.5);
    EXPECT_FLOAT_EQ(f.player.health->health(), f.player.health->maxHealth);
    EXPECT_EQ(testing::Prefs::GetHealthCountCount(), 1);
  }
  {
    BotFixture f;
    f.Hurt(70);
    f.Play(0.5);
    EXPECT_FLOAT_EQ(f.player.health->health(), 30);
    EXPECT_FALSE(f.hud->healthKitStoreMenu->activeSelf()) << "no kit to use: the shop stays shut";
  }
}

TEST(BotPlayer, GetsOnAHorseInAMountedLevel) {
  BotFixture f;
  GameObject::Create("Level")->AddComponent<LevelManager>()->levelType = LevelType::WarriorWithHorse;
  GameObject* horse = Instantiate(Assets::Load<Prefab>("prefabs/horses/Horse_1.json"), nullptr);
  ASSERT_NE(horse, nullptr);
  horse->transform().SetPosition({-3, 0, 6});
  f.Play(5);
  EXPECT_EQ(Horse::RiddenBy(*f.player.object), horse->GetComponent<Horse>());
}

}  // namespace
}  // namespace torvu
