#pragma once
// The pause panel of a mission: while it is shown the game stands still and
// is silent; it resumes, or leaves for level or mode selection or the main menu.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class HudMenuManager;

class PauseMenuManager final : public Component {
 public:
  Ref<HudMenuManager> hudMenu;

  void OnClick_ResumeGame();
  // Back to level selection from a story mission, else to mode selection.
  void OnClick_Retry();
  void OnClick_Menu();

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Leave(int returnTarget);
};

}  // namespace torvu
