#pragma once
// Gives the label on its own object another typeface whenever it is enabled.
#include "engine/core/component.h"
#include "engine/scene/asset.h"
#include "engine/ui/font.h"

namespace torvu {

class FontFix final : public Component {
 public:
  Asset<Font> theFont;

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
