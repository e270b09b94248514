/*
 * Checks that CallsOnEnable makes its listed calls whenever its object is switched on, and not
 * while it is off. Each call names a component, a method and an argument; the effects are observed
 * through an EnvPatchLoader that shows a patch and a HideGameobject that switches its object off.
 */
#include "game/presentation/calls_on_enable.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/mission/env_patch_loader.h"
#include "game/presentation/hide_gameobject.h"

namespace torvu {
namespace {

// A level object that shows its scenery patch each time it wakes.
TEST(CallsOnEnable, MakesItsCallsEachTimeItsObjectComesOn) {
  Engine engine;
  auto* patches = GameObject::Create("Environment")->AddComponent<EnvPatchLoader>();
  for (int i = 0; i < 7; ++i) {
    GameObject* patch = GameObject::Create("Patch" + std::to_string(i));
    // Patches start hidden, so one that is showing can only have been shown by a call.
    patch->SetActive(false);
    patches->patches.emplace_back(patch);
  }
  GameObject* level = GameObject::Create("Level");
  // Switched off before the component is added, so the list can be filled before the first wake.
  level->SetActive(false);
  auto* wake = level->AddComponent<CallsOnEnable>();
  wake->calls.calls.push_back({patches, "DecidePatch", 8});
  EXPECT_FALSE(patches->patches[5]->activeSelf()) << "no call while it sleeps";
  level->SetActive(true);
  EXPECT_TRUE(patches->patches[5]->activeSelf()) << "level 8 shows patch 5";
  // Moves the view to patch 0 in between; otherwise patch 5 would still be showing and the second
  // wake would prove nothing.
  patches->LoadPatch(0);
  level->SetActive(false);
  EXPECT_TRUE(patches->patches[0]->activeSelf());
  level->SetActive(true);
  EXPECT_TRUE(patches->patches[5]->activeSelf()) << "and again when it comes on again";
  EXPECT_FALSE(patches->patches[0]->activeSelf());
}

// A one-shot spawner switches its own object off from the call.
TEST(CallsOnEnable, ACallMaySwitchItsOwnObjectOffAgain) {
  Engine engine;
  GameObject* spawner = GameObject::Create("Spawner");
  spawner->SetActive(false);
  auto* hider = spawner->AddComponent<HideGameobject>();
  spawner->AddComponent<CallsOnEnable>()->calls.calls.push_back({hider, "HideThis", {}});
  spawner->SetActive(true);
  EXPECT_FALSE(spawner->activeSelf());
  // A frame later the object must still be off: the switch made from inside its own activation
  // holds.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(spawner->activeSelf());
}

}  // namespace
}  // namespace torvu
