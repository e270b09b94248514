#include "game/camera/followed_target.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/camera/smooth_camera_advanced.h"

namespace torvu {

void FollowedTarget::Mark(GameObject& target, SmoothCameraAdvanced& camera) {
  for (FollowedTarget* mark : target.GetComponents<FollowedTarget>())
    if (mark->camera.get() == &camera) return;
  target.AddComponent<FollowedTarget>()->camera = &camera;
}

// An object's components hear of its end before its children are taken, so
// the camera is out of the doomed tree in time. Only the end of the object
// counts, not of this component alone.
void FollowedTarget::OnDestroy() {
  SmoothCameraAdvanced* follow = camera.get();
  if (!follow || !gameObject()->IsDestroyPending()) return;
  GameObject* own = follow->gameObject();
  if (own->IsDestroyPending() || !own->transform().IsChildOf(&transform())) return;
  // An active tree is switched off before it goes, the camera with it.
  const bool switchedOffWithTheTree = own->activeInHierarchy();
  own->transform().SetParent(nullptr, true);
  if (switchedOffWithTheTree && own->activeSelf()) {
    own->SetActive(false);
    own->SetActive(true);
  }
}

void FollowedTarget::VisitFields(FieldVisitor& v) { v.Field("camera", camera); }

TORVU_COMPONENT(FollowedTarget) {}

}  // namespace torvu
