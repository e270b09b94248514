/*
 * Switches display models, replaces orbit cameras and corrects indexes without state of its own:
 * callers pass in their model lists and camera reference.
 */
#include "game/menus/display_stand.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/core/world.h"
#include "game/menus/drag_mouse_orbit.h"

namespace torvu {

void HideModels(const std::vector<Ref<GameObject>>& models) {
  for (const Ref<GameObject>& model : models)
    if (GameObject* object = model.get()) object->SetActive(false);
}

void SetModelShown(const std::vector<Ref<GameObject>>& models, int index, bool shown) {
  if (!HasPlace(models, index)) return;
  if (GameObject* object = models[static_cast<std::size_t>(index)].get()) object->SetActive(shown);
}

void ReplaceOrbitCamera(Ref<GameObject>& cam, const Asset<Prefab>& cameraTemplate, GameObject* viewPos) {
  // The old copy goes even when no template is set, so cam ends up empty instead of keeping the
  // previous camera.
  DestroyOrbitCamera(cam);
  if (!cameraTemplate) return;
  cam = Instantiate(cameraTemplate);
  if (GameObject* copy = cam.get())
    if (auto* orbit = copy->GetComponent<DragMouseOrbit>()) orbit->targetToLook = viewPos;
}

void DestroyOrbitCamera(Ref<GameObject>& cam) {
  if (GameObject* old = cam.get()) Destroy(old);
  cam.reset();
}

int IndexInRange(int index, int count, const Component* asker, std::string_view what) {
  if (index >= 0 && index < count) return index;
  // With a count of 4, index 7 gives 3 and -2 gives 0. A count of 0 also gives 0, which is no
  // valid place, so callers still need HasPlace before indexing.
  int nearest = index < 0 || count <= 0 ? 0 : count - 1;
  LogError(asker, "stored " + std::string(what) + " " + std::to_string(index) + " is not among the " +
                      std::to_string(count) + " offered; showing " + std::to_string(nearest));
  return nearest;
}

}  // namespace torvu
