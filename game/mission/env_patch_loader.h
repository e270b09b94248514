#pragma once
// The scenery patches of a gameplay scene: one is shown at a time, chosen
// by the level being played.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

// The patch shown with story level `levelNumber` (counted from 1), or -1
// outside levels 1 to 20.
int PatchOfLevel(int levelNumber);

class EnvPatchLoader final : public Component {
 public:
  std::vector<Ref<GameObject>> patches;

  // Shows the patch at `index` and hides every other one.
  void LoadPatch(int index);
  // Shows the patch of story level `value` (counted from 1); other numbers change nothing.
  void DecidePatch(int value);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
