#pragma once
// Something solid that tells the player a message while the player's body
// touches it, in the scene's message panel.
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
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
