#pragma once
// Something solid that tells the player a message while the player's body
// touches it, in the scene's message panel. A character's capsule stops a
// hair short of what it walks into, so a trigger a little larger than the
// solid shape, on the same object, counts as touching too.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class MsgOnCollider final : public Component {
 public:
  Ref<GameObject> gameplayInfo;
  Ref<Text> gameplayInfoText;
  std::string msg;

  // `hideTime` is kept for the scene's bindings; the message stays until the touch ends.
  void ShowGameplayInfo(const std::string& text, int hideTime);
  void ShowGameplayInfo(const std::string& text) { ShowGameplayInfo(text, 0); }

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void TouchBegan(const Collider* other);
  void TouchEnded(const Collider* other);
};

}  // namespace torvu
