/*
 * Registers the methods of UiRecorder under operation names, so that bindings made with CallTo
 * reach them by string.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/scene/registry.h"

namespace torvu::testing {

TORVU_COMPONENT(UiRecorder) {
  type.Op("Hit", &UiRecorder::Hit)
      .Op("Flag", &UiRecorder::Flag)
      .Op("Number", &UiRecorder::Number)
      .Op("Index", &UiRecorder::Index)
      .Op("Words", &UiRecorder::Words);
}

}  // namespace torvu::testing
