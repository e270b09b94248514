// The zombie rush's waves over the real rising zombie: the first wave is the
// arena's dead, the next ones rise larger at the corners in turn, each kill
// is stored, and clearing the last wave survives the rush.
#include "game/waves/zombie_rush_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/prefab.h"
#include "game/mission/mission_ending.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// Each test gets a fresh arena with two walkers, two corners and three waves that grow by two, so
// the waves hold 2, 4 and 6 zombies.
class ZombieRush : public ::testing::Test {
 protected:
  ZombieRush() {
    GameObject* level = GameObject::Create("ZombieArena");
    // The level sleeps while it is put together, so the manager wakes only at the SetActive(true)
    // below, with its zombies, templates, corners and wave numbers already set.
    level->SetActive(false);
    dead = GameObject::Create("Zombies");
    dead->transform().SetParent(&level->transform());
    for (int i = 0; i < 2; ++i) Walker(dead);
    rush = level->AddComponent<ZombieRushManager>();
    rush->zombies = dead;
    rush->zombieTemplates = {Assets::Load<Prefab>("prefabs/mission/waves/RushZombie.json")};
    for (float x : {-20.0f, 20.0f}) {
      GameObject* corner = GameObject::Create("Corner");
      corner->transform().localPosition = {x, 0, 20};
      rush->spawnPoints.emplace_back(corner);
    }
    rush->wavesToSurvive = 3;
    rush->moreZombiesEachWave = 2;
    level->SetActive(true);
  }

  static GameObject* Walker(GameObject* under) {
    GameObject* zombie = GameObject::Create("Walker");
    zombie->tag = "Enemy";
    zombie->AddComponent<CharacterHealth>();
    if (under) zombie->transform().SetParent(&under->transform());
    return zombie;
  }

  // Health goes to zero before the death is reported, so whoever hears the report finds the zombie
  // already down.
  static void Kill(GameObject* zombie) {
    zombie->GetComponent<CharacterHealth>()->SetHealth(0);
    CharacterEvents::ReportEnemyDied(zombie);
  }

  void KillTheWave() {
    // The wave is copied first because each kill changes the manager's own list, and the last kill
    // clears it for the next wave. Looping over the live list would walk a container that changes
    // underneath.
    const std::vector<Ref<GameObject>> wave = rush->currentZombiesInWave;
    for (const Ref<GameObject>& zombie : wave) Kill(zombie.get());
  }

  void WaitForTheWholeWave() {
    // The wait gives up after 60 * 30 = 1800 frames, so a wave that never finishes rising fails
    // the assertion instead of hanging the test. It returns at once when nothing is rising, as in
    // the first wave.
    for (int i = 0; i < 60 * 30 && rush->rising(); ++i) mission.Frames(1);
    ASSERT_FALSE(rush->rising());
  }

  // Waking the level does not begin the rush; play starts with the HUD's start button, and deaths
  // before it are not counted.
  void Start() { mission.hud->OnClick_StartGame(); }

  testing::MissionFixture mission{Constants::Mode::ZombieRush};
  GameObject* dead = nullptr;
  ZombieRushManager* rush = nullptr;
};

TEST_F(ZombieRush, TheFirstWaveIsTheArenasDeadAndTheNextRiseLargerAtTheCornersInTurn) {
  Start();
  EXPECT_EQ(rush->waveCounter, 1);
  EXPECT_EQ(rush->currentZombiesInWave.size(), 2u);
  EXPECT_EQ(mission.Announced(), "Zombie Wave 1 of 3");
  KillTheWave();
  EXPECT_EQ(rush->waveCounter, 2);
  EXPECT_EQ(mission.Announced(), "Zombie Wave 2 of 3");
  EXPECT_EQ(mission.Plays("next-wave"), 1);
  EXPECT_TRUE(rush->rising());
  // At 2.9 seconds the next wave is announced and counted as rising, yet no zombie is in its list.
  mission.Seconds(2.9);
  EXPECT_TRUE(rush->currentZombiesInWave.empty()) << "the dead rise after a pause";
  WaitForTheWholeWave();
  ASSERT_EQ(rush->currentZombiesInWave.size(), 4u);
  // Four zombies over two corners go round twice: zombies 0 and 2 at x = -20, zombies 1 and 3 at x
  // = 20.
  const float sides[] = {-20, 20, -20, 20};
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject* risen = rush->currentZombiesInWave[i].get();
    EXPECT_EQ(risen->transform().parent(), &dead->transform());
    EXPECT_FLOAT_EQ(risen->transform().position().x, sides[i]) << "zombie " << i;
  }
  KillTheWave();
  WaitForTheWholeWave();
  EXPECT_EQ(rush->currentZombiesInWave.size(), 6u);
  EXPECT_EQ(mission.Announced(), "Zombie Wave 3 of 3");
}

TEST_F(ZombieRush, EachZombieKilledIsStoredAndTheLastWaveClearedSurvivesTheRush) {
  // A stored total that is not zero shows that kills are added to it: 5 + 12 gives 17, while the
  // rush's own counter and the HUD start from nothing and show 12.
  Prefs::SetZombieKilled(5);  // from earlier rushes
  Start();
  for (int wave = 1; wave <= 3; ++wave) {
    // The rush must still be undecided before each wave, the last one included, so only the third
    // clearing may end it.
    ASSERT_FALSE(MissionEnd::Decided().has_value()) << "wave " << wave;
    WaitForTheWholeWave();
    KillTheWave();
  }
  EXPECT_EQ(rush->zombiesKilledCounter, 2 + 4 + 6);
  EXPECT_EQ(Prefs::GetZombieKilled(), 5 + 12);
  EXPECT_EQ(mission.KillsShown(), "12");
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::RushSurvived);
  EXPECT_TRUE(Constants::isZombieMode);
  EXPECT_TRUE(Constants::isPlayerWin);
  EXPECT_EQ(rush->waveCounter, 3);
  mission.Seconds(3.1);
  EXPECT_TRUE(mission.ResultShown());
  EXPECT_FALSE(rush->rising()) << "no fourth wave";
}

// A death that is not of the wave is no kill; a zombie gone without dying
// no longer holds its wave up; the player's death ends the rush lost.
TEST_F(ZombieRush, OnlyTheWavesDeathsCountAndThePlayersFallLosesIt) {
  CharacterEvents::ReportEnemyDied(rush->zombies->transform().children()[0]->gameObject());
  EXPECT_EQ(Prefs::GetZombieKilled(), 0) << "nothing counts before play";
  Start();
  CharacterEvents::ReportEnemyDied(Walker(nullptr));
  EXPECT_EQ(rush->zombiesKilledCounter, 0);
  Kill(rush->currentZombiesInWave[0].get());
  // The killed zombie has left the list, so index 0 now names the second walker, which is
  // destroyed without a death.
  Destroy(rush->currentZombiesInWave[0].get());
  mission.Frames(1);
  // A stranger's death adds no kill, but by the time it has been told the emptied wave must have
  // given way to wave 2.
  CharacterEvents::ReportEnemyDied(Walker(nullptr));
  EXPECT_EQ(rush->waveCounter, 2) << "the wave was left with none standing";
  EXPECT_EQ(Prefs::GetZombieKilled(), 1);
  CharacterEvents::ReportPlayerDied();
  EXPECT_EQ(MissionEnd::Decided(), MissionEnding::PlayerDied);
  EXPECT_FALSE(Constants::isZombieMode);
}

}  // namespace
}  // namespace torvu
