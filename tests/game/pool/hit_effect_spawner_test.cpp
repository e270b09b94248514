/*
 * Runs a hit effect through its whole round trip: a strike reported through CharacterEvents, or a
 * direct ShowHit call, takes a spark from the ObjectPool, places it over the struck object and
 * hands it back after the spawner's lifetime. The fixture writes a small prefab to disk, buffers
 * two copies of it and steps the engine by hand, so the number of ready sparks tells how far the
 * trip has got. The cases cover a dry pool, frozen game time, a switched-off spawner and a pool
 * that is gone.
 */
#include "game/pool/hit_effect_spawner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/asset.h"
#include "game/pool/object_pool.h"
#include "packages/character/character_events.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// A started pool of two sparks, a spawner listening for strikes, and a post
// the arrows strike.
class HitEffectTest : public ::testing::Test {
 protected:
  // The order matters: the prefab file and the asset root must exist before Load, and the pool's
  // template and amount must be set before the first frame, in which the pool fills itself.
  HitEffectTest() {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("torvu-hit-effect-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "prefabs");
    std::ofstream(root_ / "prefabs" / "HitSpark.json") << R"({ "objects": [ { "name": "HitSpark" } ] })";
    Assets::SetRoot(root_);
    pool = GameObject::Create("Pools")->AddComponent<ObjectPool>();
    pool->objectTemplates.push_back(Assets::Load<Prefab>("prefabs/HitSpark.json"));
    // One amount per template, matched by position: two copies of HitSpark.
    pool->amountToBuffer = {2};
    spawner = GameObject::Create("HitEffects")->AddComponent<HitEffectSpawner>();
    spawner->lifetime = 0.5f;
    post = GameObject::Create("Post");
    post->transform().SetPosition({4, 0, -2});
    Frames(1);
  }
  ~HitEffectTest() override {
    Assets::ClearCache();
    Assets::SetRoot({});
    // The overload with an error code does not throw on a failed removal, which matters inside a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  std::size_t Ready() const { return pool->pooledObjects.at(0).size(); }
  // A returned spark is both switched off and parented under the pool's container; either sign
  // alone would not prove it went back.
  bool InPool(GameObject* obj) const {
    return !obj->activeSelf() && obj->transform().parent() == &pool->containerObject->transform();
  }

  Engine engine;
  ObjectPool* pool = nullptr;
  HitEffectSpawner* spawner = nullptr;
  GameObject* post = nullptr;

 private:
  std::filesystem::path root_;
};

TEST_F(HitEffectTest, AStrikeTakesOneSparkOverTheStruckObjectAndTheDelayGivesItBack) {
  ASSERT_EQ(Ready(), 2u);
  CharacterEvents::ReportProjectileHit(post);
  ASSERT_EQ(Ready(), 1u);
  Frames(27);  // 0.45 s
  EXPECT_EQ(Ready(), 1u) << "still showing before its half second is out";
  // 27 + 4 = 31 frames are about 0.517 s, just past the lifetime of 0.5 s; the other cases use 31
  // frames for the same reason.
  Frames(4);
  EXPECT_EQ(Ready(), 2u);
}

TEST_F(HitEffectTest, TheSparkStandsOverTheStruckObjectActive) {
  GameObject* spark = spawner->ShowHit(post);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name, "HitSpark");
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(spark->transform().parent(), nullptr);
  const Vector3 at = spark->transform().position();
  EXPECT_FLOAT_EQ(at.x, 4);
  // The post stands at height 0, so the spark appears one unit above it, with x and z unchanged.
  EXPECT_FLOAT_EQ(at.y, 1);
  EXPECT_FLOAT_EQ(at.z, -2);
  Frames(31);
  EXPECT_TRUE(InPool(spark));
}

// Three strikes on a pool of two force one new copy, so three come back. With onlyPooled set, four
// strikes then take those three and the fourth gets nothing, which leaves the total at three.
TEST_F(HitEffectTest, StrikesBeyondThePoolMakeNewCopiesThatJoinItUnlessOnlyPooledIsAsked) {
  for (int i = 0; i < 3; ++i) CharacterEvents::ReportProjectileHit(post);
  EXPECT_EQ(Ready(), 0u);
  Frames(31);
  EXPECT_EQ(Ready(), 3u) << "the copy made for the third strike joins the pool";

  spawner->onlyPooled = true;
  for (int i = 0; i < 4; ++i) CharacterEvents::ReportProjectileHit(post);
  EXPECT_EQ(Ready(), 0u);
  EXPECT_EQ(spawner->ShowHit(post), nullptr) << "a dry pool gives none when only pooled copies are asked";
  Frames(31);
  EXPECT_EQ(Ready(), 3u);
}

TEST_F(HitEffectTest, TheDelayIsGameTimeSoAFrozenGameKeepsTheSpark) {
  GameObject* spark = spawner->ShowHit(post);
  ASSERT_NE(spark, nullptr);
  engine.time().timeScale = 0;
  // 60 frames are a full second of real time, twice the lifetime, but no game time passes.
  Frames(60);
  EXPECT_FALSE(InPool(spark));
  engine.time().timeScale = 1;
  Frames(31);
  EXPECT_TRUE(InPool(spark));
}

TEST_F(HitEffectTest, ANegativeLifetimeGivesTheSparkBackAtOnceAndAStrikeOnNothingTakesNone) {
  spawner->lifetime = -3;
  GameObject* spark = spawner->ShowHit(post);
  ASSERT_NE(spark, nullptr);
  Frames(1);
  EXPECT_TRUE(InPool(spark));
  EXPECT_EQ(spawner->ShowHit(nullptr), nullptr);
  EXPECT_EQ(Ready(), 2u);
}

// The strike is reported while the spawner's object is off, so no spark may leave the pool;
// switching it on again must bring the listening back.
TEST_F(HitEffectTest, ASwitchedOffSpawnerIgnoresStrikes) {
  spawner->gameObject()->SetActive(false);
  CharacterEvents::ReportProjectileHit(post);
  EXPECT_EQ(Ready(), 2u);
  spawner->gameObject()->SetActive(true);
  CharacterEvents::ReportProjectileHit(post);
  EXPECT_EQ(Ready(), 1u);
}

TEST_F(HitEffectTest, AnUnknownEffectOrAMissingPoolShowsNothingAndSaysSoOnce) {
  spawner->effectType = "Smoke";
  EXPECT_EQ(spawner->ShowHit(post), nullptr);
  EXPECT_EQ(Ready(), 2u);

  testing::LogCapture log;
  Destroy(pool->gameObject());
  // The destroyed pool is gone from Instance() once a frame has run; the two strikes that follow
  // must share a single error.
  Frames(1);
  ASSERT_EQ(ObjectPool::Instance(), nullptr);
  spawner->effectType = "HitSpark";
  CharacterEvents::ReportProjectileHit(post);
  CharacterEvents::ReportProjectileHit(post);
  EXPECT_EQ(log.Count(LogLevel::Error, "no object pool"), 1);
}

}  // namespace
}  // namespace torvu
