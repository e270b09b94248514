// The waves of defend the base over the real wave-enemy templates: when the
// first enemy comes, how each wave is announced, how they grow, and that a
// wave is only over once all of it has come and fallen.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/prefab.h"
#include "game/presentation/random_body.h"
#include "game/mission/player_ui_manager.h"
#include "game/waves/damage_manager.h"
#include "game/waves/defend_base_manager.h"
#include "game/waves/enemy_spawner.h"
#include "packages/waypoints/waypoint_mover.h"
#include "packages/waypoints/waypoint_path.h"
#include "tests/game/waves/mission_fixture.h"

namespace torvu {
namespace {

// Builds a level with one template of each enemy kind and a gate on either side, and gives the
// tests helpers to wait for a wave and to kill it. The manager in `waves` is the one that the
// helpers act on, and NewLevel replaces it.
class Waves : public ::testing::Test {
 protected:
  Waves() {
    GameObject* level = GameObject::Create("DefendTheBaseLevel");
    // The level is inactive while its fields are filled, so the manager first becomes active with
    // its templates and gates in place.
    level->SetActive(false);
    waves = level->AddComponent<DefendBaseManager>();
    waves->normalEnemies = {Assets::Load<Prefab>("prefabs/mission/waves/NormalEnemy.json")};
    waves->runningEnemies = {Assets::Load<Prefab>("prefabs/mission/waves/RunningEnemy.json")};
    waves->gaintEnemies = {Assets::Load<Prefab>("prefabs/mission/waves/GaintEnemy.json")};
    for (float x : {-30.0f, 30.0f}) waves->enemySpawnPoints.emplace_back(SpawnPoint(x));
    level->SetActive(true);
  }

  // A gate 40 m out with one route to the base.
  GameObject* SpawnPoint(float x) {
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().localPosition = {x, 0, 40};
    auto* route = GameObject::Create("Route")->AddComponent<WaypointPath>();
    // The route begins at the gate and ends at the origin, which stands for the base. The sign of
    // x tells the two gates apart, and Arrivals uses it to name the side.
    route->points = {{x, 0, 40}, {0, 0, 0}};
    gate->AddComponent<EnemySpawner>()->pathManagers = {route};
    return gate;
  }

  void Start() { mission.hud->OnClick_StartGame(); }

  // Another mission's level with the same gates and templates; the last one stops.
  DefendBaseManager* NewLevel() {
    // This manager goes onto an active object and gets its fields afterwards. That works because
    // enemies come only once the mission has been started, which the caller does after this
    // returns.
    DefendBaseManager* manager = GameObject::Create("Level")->AddComponent<DefendBaseManager>();
    manager->normalEnemies = waves->normalEnemies;
    manager->runningEnemies = waves->runningEnemies;
    manager->gaintEnemies = waves->gaintEnemies;
    manager->enemySpawnPoints = waves->enemySpawnPoints;
    waves->gameObject()->SetActive(false);
    waves = manager;
    return manager;
  }

  void WaitForTheWholeWave() {
    // The limit is 60 * 30 = 1800 frames, or 30 simulated seconds, so a wave that never finishes
    // fails instead of hanging. A failed ASSERT here leaves only this helper; the calling test
    // runs on.
    for (int i = 0; i < 60 * 30 && waves->spawning(); ++i) mission.Frames(1);
    ASSERT_FALSE(waves->spawning());
  }

  void KillTheWave() {
    // The loop runs over a copy because a kill takes the enemy off the manager's list, and the
    // last kill begins the next wave. Looping over the live list would invalidate the iterator.
    const std::vector<Ref<GameObject>> wave = waves->currenteEnemiesInWave;
    for (const Ref<GameObject>& enemy : wave) {
      DamageManager* health = enemy ? enemy->GetComponent<DamageManager>() : nullptr;
      // A hit of 0 still wears the enemy down, so the loop below repeats it until the death
      // animation is flagged.
      ASSERT_NE(health, nullptr);
      while (!health->deadAnimation) health->ApplyDamage(0);
    }
  }

  // Who came in the first three waves of a mission on `seed`, one line an
  // enemy: its kind, the side of its gate and the frame it came in;
  // `everyFrame` runs before each frame.
  std::vector<std::string> Arrivals(std::uint64_t seed, const std::function<void()>& everyFrame) {
    // Seeding comes before the new level is made, so a repeat with the same seed starts from the
    // same point of the random sequence.
    Random::InitState(seed);
    DefendBaseManager* manager = NewLevel();
    manager->GameStarted();
    std::vector<std::string> arrivals;
    // Counts the entries of the current wave's list already written down. It stays a valid index
    // because nobody is killed while the wave is still arriving, and it goes back to 0 once the
    // wave has been killed.
    std::size_t seen = 0;
    // At most 60 * 90 = 5400 frames, or 90 simulated seconds, for the three waves.
    for (int frame = 0; frame < 60 * 90 && manager->waveCounter <= 3; ++frame) {
      everyFrame();
      mission.Frames(1);
      const std::vector<Ref<GameObject>>& wave = manager->currenteEnemiesInWave;
      for (; seen < wave.size(); ++seen)
        arrivals.push_back(wave[seen]->name + (wave[seen]->transform().position().x < 0 ? " west" : " east") +
                           " frame " + std::to_string(frame));
      // An empty list with nothing spawning means that no wave has arrived yet, so there is
      // nothing to sum up or kill.
      if (manager->spawning() || wave.empty()) continue;
      arrivals.push_back("wave " + std::to_string(manager->waveCounter) + " of " + std::to_string(wave.size()));
      KillTheWave();
      seen = 0;
    }
    // Killing the third wave moves the counter to 4. Without this check, two runs cut off by the
    // frame limit could compare equal.
    EXPECT_EQ(manager->waveCounter, 4) << "three waves came and fell";
    return arrivals;
  }

  testing::MissionFixture mission{Constants::Mode::DefendTheBase};
  DefendBaseManager* waves = nullptr;
};

// A walker's rags take a new colour every frame: a draw of the presentation
// stream. The same draw taken from the simulation stream, as when one stream
// served both, deals other waves.
TEST_F(Waves, ACosmeticDrawLeavesTheSeededWavesAsTheyWere) {
  GameObject* walker = GameObject::Create("Walker");
  auto* rags = walker->AddComponent<RandomBody>();
  rags->meshes = {walker->AddComponent<MeshRenderer>()};
  rags->mats = {{0.5f, 0.2f, 0.1f, 1}, {0.3f, 0.3f, 0.2f, 1}, {0.2f, 0.1f, 0.1f, 1}};
  // Switching the walker off and on makes RandomBody pick a material again, which is the cosmetic
  // draw under test.
  auto newRags = [walker] {
    walker->SetActive(false);
    walker->SetActive(true);
  };
  // Picks among three, as the rags do with their three materials, but from the simulation stream.
  // This is the control: if it did not change the waves, the equality check would prove little.
  auto sharedStreamDraw = [] { Random::Simulation().PickIndex(3); };
  for (std::uint64_t seed : {2, 7}) {
    const std::vector<std::string> quiet = Arrivals(seed, [] {});
    // Three waves hold at least 3 + 4 + 5 = 12 enemies and add 3 summary lines, so a full run
    // gives 15 lines or more.
    ASSERT_GT(quiet.size(), 12u);
    EXPECT_EQ(Arrivals(seed, newRags), quiet) << "seed " << seed;
    EXPECT_NE(Arrivals(seed, sharedStreamDraw), quiet) << "seed " << seed;
  }
}

TEST_F(Waves, TheFirstEnemyComesThreeAndAHalfToFourSecondsAfterTheStart) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Random::InitState(seed);
    DefendBaseManager* manager = NewLevel();
    manager->GameStarted();
    double elapsed = 0;
    while (manager->currenteEnemiesInWave.empty() && elapsed < 10) {
      mission.Frames(1);
      elapsed += testing::MissionFixture::kFrame;
    }
    // Adding 1/60 over and over gathers rounding error, hence the small allowance below. Above, a
    // whole frame is allowed, since an arrival is only seen once its frame has been stepped.
    EXPECT_GE(elapsed, 3.5 - 1e-6) << "seed " << seed;
    EXPECT_LE(elapsed, 4 + testing::MissionFixture::kFrame) << "seed " << seed;
  }
}

TEST_F(Waves, TheFirstWaveIsAnnouncedAndTheSecondHeardAndAnnounced) {
  Start();
  EXPECT_EQ(waves->waveCounter, 1);
  EXPECT_EQ(mission.Announced(), "Enemy Rush Wave 1");
  EXPECT_TRUE(mission.popup->gameObject()->activeSelf());
  WaitForTheWholeWave();
  EXPECT_EQ(mission.Plays("next-wave"), 0) << "the first wave comes without the wave sound";
  // The last kill opens the second wave at once: the counter, the text and the sound are checked
  // without another frame passing.
  KillTheWave();
  EXPECT_EQ(waves->waveCounter, 2);
  EXPECT_EQ(mission.Announced(), "Intruders Wave 2");
  EXPECT_EQ(mission.Plays("next-wave"), 1);
  EXPECT_EQ(waves->enemiesKilledCounter, 3);
  EXPECT_EQ(mission.KillsShown(), "3");
}

TEST_F(Waves, EachWaveIsOneOrTwoLargerThanTheOneBeforeAndComesWhole) {
  // Collected over all the seeds, because a single mission has just four growths and might show
  // only one size of step. Six missions give 24 chances. Sizes of 3, 4, 6, 7 and 9, for example,
  // give steps of 1, 2, 1 and 2.
  std::set<int> growths;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Random::InitState(seed);
    DefendBaseManager* manager = NewLevel();
    manager->GameStarted();
    std::vector<int> sizes;
    for (int wave = 1; wave <= 5; ++wave) {
      WaitForTheWholeWave();
      ASSERT_EQ(manager->waveCounter, wave);
      sizes.push_back(manager->enemiesInCurrentWave);
      // Nobody has been killed yet, so the list must hold exactly the number the manager planned
      // for the wave.
      EXPECT_EQ(static_cast<int>(manager->currenteEnemiesInWave.size()), manager->enemiesInCurrentWave)
          << "seed " << seed << " wave " << wave;
      KillTheWave();
    }
    EXPECT_EQ(sizes.front(), 3);
    for (std::size_t i = 1; i < sizes.size(); ++i) {
      const int growth = sizes[i] - sizes[i - 1];
      EXPECT_TRUE(growth == 1 || growth == 2) << "seed " << seed << " wave " << i + 1 << " grew by " << growth;
      growths.insert(growth);
    }
  }
  EXPECT_EQ(growths, (std::set<int>{1, 2})) << "both growths turn up over six missions";
}

TEST_F(Waves, AnEnemyKilledBeforeTheRestOfItsWaveHasComeDoesNotEndTheWave) {
  Start();
  while (waves->currenteEnemiesInWave.empty()) mission.Frames(1);
  DamageManager* first = waves->currenteEnemiesInWave.front()->GetComponent<DamageManager>();
  while (!first->deadAnimation) first->ApplyDamage(0);
  // This kill can leave the list empty while more enemies are still due. An empty list alone must
  // therefore not end the wave; spawning must be over too.
  EXPECT_EQ(waves->waveCounter, 1);
  EXPECT_TRUE(waves->spawning());
  WaitForTheWholeWave();
  EXPECT_EQ(waves->waveCounter, 1) << "two of the wave still stand";
  EXPECT_EQ(waves->currenteEnemiesInWave.size(), 2u);
  KillTheWave();
  EXPECT_EQ(waves->waveCounter, 2);
  EXPECT_EQ(waves->enemiesKilledCounter, 3);
}

TEST_F(Waves, AWaveKilledAsFastAsItComesEndsWhenItsLastEnemyHasCome) {
  Start();
  int killed = 0;
  while (waves->waveCounter == 1 && killed < 10) {
    mission.Frames(1);
    // The temporary copy lives as long as the loop, so Dead() may take enemies off the real list
    // meanwhile. The limit of 10 kills stops the outer loop if the wave never ends.
    for (const Ref<GameObject>& enemy : std::vector<Ref<GameObject>>(waves->currenteEnemiesInWave)) {
      enemy->GetComponent<DamageManager>()->Dead();
      ++killed;
    }
  }
  EXPECT_EQ(killed, 3);
  EXPECT_EQ(waves->waveCounter, 2);
}

TEST_F(Waves, AKillOfAnEnemyOutsideTheWaveIsNotCounted) {
  Start();
  WaitForTheWholeWave();
  GameObject* stranger = GameObject::Create("Stranger");
  // Neither the stranger nor null is in the wave's list, so both reports must leave the kill count
  // and the wave alone.
  waves->EnemyKilled(stranger);
  waves->EnemyKilled(nullptr);
  EXPECT_EQ(waves->enemiesKilledCounter, 0);
  EXPECT_EQ(waves->waveCounter, 1);
}

TEST_F(Waves, SpawnedEnemiesSetOffAlongTheirGatesRoute) {
  Start();
  WaitForTheWholeWave();
  for (const Ref<GameObject>& enemy : waves->currenteEnemiesInWave) {
    const WaypointMover* mover = enemy->GetComponent<WaypointMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->isMoving());
    ASSERT_NE(mover->path.get(), nullptr);
    // Both gates' routes end at the origin, so the check holds whichever gate the enemy came
    // through.
    EXPECT_EQ(mover->path->WorldPoints().back(), (Vector3{0, 0, 0}));
  }
}

TEST(WaveDefence, TheLockOnButtonIsHiddenInTheDefendTheBaseLevel) {
  testing::MissionFixture mission(Constants::Mode::DefendTheBase);
  // The controls exist before the manager is added, so it finds the button to hide as it comes up,
  // without the mission being started.
  auto* controls = GameObject::Create("PlayerControls")->AddComponent<PlayerUIManager>();
  controls->lockOnButton = GameObject::Create("LockOn");
  auto* waves = GameObject::Create("Level")->AddComponent<DefendBaseManager>();
  EXPECT_FALSE(controls->lockOnButton->activeSelf());
  EXPECT_EQ(waves->waveCounter, 1);
}

}  // namespace
}  // namespace torvu
