#pragma once
// The authoring run's progress: a filled bar and a percentage label.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvu {

class ProgressBarController final : public Component {
 public:
  Ref<Image> progressbar;
  Ref<Text> progressValue;

  // `value` of `totalvalue` done: fill value / totalvalue, label "75%".
  void ValueChange(int value, int totalvalue);
  void ProgressComplete();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
