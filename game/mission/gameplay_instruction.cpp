/*
 * Shows an instruction text and hides its object again, either by itself after hideAfter seconds
 * or 2 s after HideDialouge is called.
 */
#include "game/mission/gameplay_instruction.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {
constexpr float kHideDelay = 2;
}

void GameplayInstruction::ShowInstruction(const std::string& value) {
  if (Text* label = instructionText.get()) {
    label->SetText("");
    label->SetText(value);
  }
  gameObject()->SetActive(true);
  if (hideAfter > 0) {
    // Drops the hide still pending from an earlier message, so the new one gets its full time.
    // With hideAfter 3 and messages at 0 s and 2 s, the pop-up goes at 5 s, not at 3 s.
    CancelInvoke(&GameplayInstruction::Hide);
    Invoke(&GameplayInstruction::Hide, hideAfter);
  }
}

void GameplayInstruction::HideDialouge() { Invoke(&GameplayInstruction::Hide, kHideDelay); }

void GameplayInstruction::Hide() { gameObject()->SetActive(false); }

void GameplayInstruction::VisitFields(FieldVisitor& v) {
  v.Field("instructionText", instructionText);
  v.Field("hideAfter", hideAfter);
}

TORVU_COMPONENT(GameplayInstruction) {
  type.Op("ShowInstruction", &GameplayInstruction::ShowInstruction).Op("HideDialouge", &GameplayInstruction::HideDialouge);
}

}  // namespace torvu
