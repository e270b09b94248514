/*
 * Checks that StartCalls makes its listed calls once, when its object first becomes active in the
 * scene, unlike calls tied to every activation. A sleeping parent level holds the component back;
 * waking it lets the next frame run DecidePatch, and the visible patches show whether the call was
 * made.
 */
#include "game/presentation/start_calls.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/mission/env_patch_loader.h"

namespace torvu {
namespace {

// A level asleep in its scene, with seven patches and a call that picks the
// patch of level number 12 when the level wakes.
struct SleepingLevel {
  Engine engine;
  GameObject* level = GameObject::Create("Level11");
  EnvPatchLoader* patches = nullptr;

  SleepingLevel() {
    // Must come before the children are added, so that none of them is active in the scene while
    // the calls are being set up.
    level->SetActive(false);
    GameObject* environment = GameObject::Create("Environment");
    environment->transform().SetParent(&level->transform(), false);
    patches = environment->AddComponent<EnvPatchLoader>();
    for (int i = 0; i < 7; ++i) {
      GameObject* patch = GameObject::Create("Patch" + std::to_string(i));
      patch->transform().SetParent(&environment->transform(), false);
      patches->patches.emplace_back(patch);
    }
    auto* start = environment->AddComponent<StartCalls>();
    start->calls.calls.push_back({Ref<Component>(patches), "DecidePatch", 12});
  }
  bool Shown(int patch) const { return patches->patches[static_cast<std::size_t>(patch)]->activeSelf(); }
};

TEST(StartCalls, AreMadeWhenTheObjectFirstWakesAndOnlyThen) {
  SleepingLevel s;
  s.engine.Step(1.0 / 60);
  // The patches are created switched on, so all seven still showing means that no call has touched
  // them.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(s.Shown(i)) << "asleep, nothing is called: patch " << i;

  s.level->SetActive(true);
  s.engine.Step(1.0 / 60);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.Shown(i), i == 6) << "level 12 shows patch 6, not " << i;

  // Leaves patch 0 showing, so a repeated call would give itself away by bringing patch 6 back.
  s.patches->LoadPatch(0);
  s.level->SetActive(false);
  s.level->SetActive(true);
  s.engine.Step(1.0 / 60);
  EXPECT_TRUE(s.Shown(0)) << "woken again, the calls are not made a second time";
}

}  // namespace
}  // namespace torvu
