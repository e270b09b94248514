#pragma once
// The pieces the selection screens share: display models shown one at a
// time, the orbit camera copied fresh for each model, and stored indexes
// brought back into a list's range.
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

// Hides every model; empty places are skipped.
void HideModels(const std::vector<Ref<GameObject>>& models);
// Shows or hides the model at `index`, if there is one.
void SetModelShown(const std::vector<Ref<GameObject>>& models, int index, bool shown);

// Destroys the camera in `cam`, copies `cameraTemplate` into it and aims the
// copy's orbit at `viewPos`.
void ReplaceOrbitCamera(Ref<GameObject>& cam, const Asset<Prefab>& cameraTemplate, GameObject* viewPos);
void DestroyOrbitCamera(Ref<GameObject>& cam);

// `index` when it is a place of a list of `count`, else the nearest place
// (0 for an empty list), with a log line naming `asker` and `what`.
int IndexInRange(int index, int count, const Component* asker, std::string_view what);

template <class T>
bool HasPlace(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace torvu
