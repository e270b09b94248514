/*
 * Turns a story level into a patch index through a fixed table and leaves only that patch active.
 * DecidePatch starts from a level and hands its index to LoadPatch, which can also be called
 * directly. They differ on bad input: DecidePatch ignores an unknown level, while LoadPatch logs
 * an error and hides everything.
 */
#include "game/mission/env_patch_loader.h"

#include <array>
#include <string>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

int PatchOfLevel(int levelNumber) {
  // Levels 1 to 20 share seven patches; 14 to 20 go round them again.
  static constexpr std::array<int, 20> kPatchOfLevel = {0, 1, 2, 2, 3, 3, 4, 5, 5, 4,
                                                        6, 6, 6, 0, 1, 2, 3, 4, 5, 6};
  if (levelNumber < 1 || levelNumber > static_cast<int>(kPatchOfLevel.size())) return -1;
  // Level 10 reads element 9 and gets patch 4; level 14 gets patch 0 again.
  return kPatchOfLevel[static_cast<std::size_t>(levelNumber - 1)];
}

void EnvPatchLoader::LoadPatch(int index) {
  // The range tests come first, so the element is looked at only when it exists.
  if (index < 0 || static_cast<std::size_t>(index) >= patches.size() || !patches[static_cast<std::size_t>(index)])
    LogError(this, "has no patch " + std::to_string(index) + "; every patch is hidden");
  // Runs after an error too: an index out of range matches no i, so each patch is switched off.
  for (std::size_t i = 0; i < patches.size(); ++i)
    if (GameObject* patch = patches[i].get()) patch->SetActive(static_cast<int>(i) == index);
}

void EnvPatchLoader::DecidePatch(int value) {
  const int patch = PatchOfLevel(value);
  if (patch < 0) return;
  Log::Debug("Patch for level " + std::to_string(value));
  LoadPatch(patch);
}

void EnvPatchLoader::VisitFields(FieldVisitor& v) { v.Field("patches", patches); }

TORVU_COMPONENT(EnvPatchLoader) {
  type.Op("LoadPatch", &EnvPatchLoader::LoadPatch).Op("DecidePatch", &EnvPatchLoader::DecidePatch);
}

}  // namespace torvu
