/*
 * Puts theFont on the Text of the same object each time the component is enabled; an object
 * without a Text is left alone.
 */
#include "game/localization/font_fix.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"

namespace torvu {

void FontFix::OnEnable() {
  if (Text* label = gameObject()->GetComponent<Text>()) label->font = theFont;
}

void FontFix::VisitFields(FieldVisitor& v) { v.Field("theFont", theFont); }

TORVU_COMPONENT(FontFix) {}

}  // namespace torvu
