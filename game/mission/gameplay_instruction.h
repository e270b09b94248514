#pragma once
// The gameplay scene's instruction pop-up, where the wave defence announces
// each wave. With `hideAfter` set it is a banner that clears the view by
// itself that many seconds of game time after it shows; 0 keeps it up until
// it is closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class GameplayInstruction final : public Component {
 public:
  Ref<Text> instructionText;
  float hideAfter = 0;

  void ShowInstruction(const std::string& value);
  // Hides the pop-up 2 s of game time later.
  void HideDialouge();

  void VisitFields(FieldVisitor& v) override;

 private:
  void Hide();
};

}  // namespace torvu
