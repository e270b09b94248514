/*
 * Puts a trigger zone ten units from the origin, wires it to a sleeping enemy's AI and a stealth
 * trigger object, and checks what happens when different bodies are moved into it. A body tagged
 * Player switches the stealth trigger off, gives the AI new perception values and then deactivates
 * the zone. An untagged body changes nothing. Positions take effect through stepped frames, so
 * each move is followed by a few frames before the checks.
 */
#include "game/stealth/v_active_enemy_from_stealth.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/ai/character_ai.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

class StealthZone : public ::testing::Test {
 protected:
  void SetUp() override {
    enemy = GameObject::Create("SleepingGuard");
    ai = enemy->AddComponent<CharacterAI>();
    ai->SetTarget(nullptr);
    sleepZone = GameObject::Create("StealthTrigger");
    zone = GameObject::Create("WakeZone");
    zone->transform().SetPosition({0, 1, 10});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    waker = zone->AddComponent<vActiveEnemyFromStealth>();
    waker->stealthTrigger = sleepZone;
    waker->characterAI = ai;
  }
  // The rigidbody and capsule let the walker set off the zone's trigger collider; the tag is all
  // that tells the player from others.
  GameObject* Walker(const char* name, const char* tag) {
    GameObject* walker = GameObject::Create(name);
    walker->tag = tag;
    walker->AddComponent<Rigidbody>();
    walker->AddComponent<CapsuleCollider>();
    return walker;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  Engine engine;
  GameObject* enemy = nullptr;
  CharacterAI* ai = nullptr;
  GameObject* sleepZone = nullptr;
  GameObject* zone = nullptr;
  vActiveEnemyFromStealth* waker = nullptr;
};

TEST_F(StealthZone, ThePlayerSteppingInWakesTheEnemyOnce) {
  GameObject* player = Walker("Player", "Player");
  Frames(3);
  EXPECT_TRUE(zone->activeSelf());
  player->transform().SetPosition({0, 1, 10});
  Frames(3);
  EXPECT_FALSE(sleepZone->activeSelf());
  EXPECT_EQ(ai->perception.fieldOfView, 95);
  EXPECT_EQ(ai->perception.maxDetectDistance, 5);
  EXPECT_EQ(ai->perception.minDetectDistance, 3.5f);
  EXPECT_EQ(ai->perception.distanceToLostTarget, 5);
  EXPECT_FALSE(zone->activeSelf());
  // Spent: put back as the enemy was, the settings stay.
  ai->perception.fieldOfView = 120;
  // Leaving and coming back would be a fresh entry for a zone still active. A second wake would
  // put 95 back over the 120 set by hand.
  player->transform().SetPosition({0, 1, 30});
  Frames(3);
  player->transform().SetPosition({0, 1, 10});
  Frames(3);
  EXPECT_EQ(ai->perception.fieldOfView, 120);
}

TEST_F(StealthZone, OthersSteppingInLeaveTheEnemyAsleep) {
  GameObject* companion = Walker("Ally", "Untagged");
  companion->transform().SetPosition({0, 1, 10});
  Frames(3);
  EXPECT_TRUE(sleepZone->activeSelf());
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_EQ(ai->perception.fieldOfView, 120);
}

TEST_F(StealthZone, MissingReferencesAreLoggedAndTheZoneStillSpendsItself) {
  testing::LogCapture log;
  waker->stealthTrigger = nullptr;
  // A frame passes after the destruction, before the player enters, so the zone meets an enemy
  // that is already gone while its own reference was never cleared.
  Destroy(enemy);
  Frames(1);
  Walker("Player", "Player")->transform().SetPosition({0, 1, 10});
  Frames(3);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no stealth trigger"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "no enemy to wake"));
  EXPECT_FALSE(zone->activeSelf());
}

}  // namespace
}  // namespace torvu
