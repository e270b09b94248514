/*
 * Passes each label to the current engine's UiLayout, and drops it when no engine is current.
 */
#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

void Gui::Label(Rect rect, std::string text, GuiStyle style) {
  if (!Engine::HasCurrent()) return;
  Engine::Get().Use<UiLayout>().AddGuiLabel({rect, std::move(text), style});
}

}  // namespace torvu
