/*
 * Sets a slider's lower end by the equipped axe and records in shouldZoom whether the slider
 * stands away from its maximum. Reset, which also runs on disable, moves the slider back to the
 * maximum, the position that OnChangeFunction counts as no zoom.
 */
#include "game/menus/slider_settings.h"

#include <array>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"

namespace torvu {

namespace {
// The slider's smallest value for each of the first four axes.
constexpr std::array<float, 4> kMinimumByAxe = {6, 2, 8, 1};
}  // namespace

void SliderSettings::OnEnable() {
  Slider* s = slider.get();
  const int axe = PlayerPrefsManager::GetCurrentlySelectedAxe();
  // Axe 2 gives a minimum of 8. An index outside 0 to 3 leaves the minimum the slider already has.
  if (s && axe >= 0 && axe < static_cast<int>(kMinimumByAxe.size()))
    s->minValue = kMinimumByAxe[static_cast<std::size_t>(axe)];
}

void SliderSettings::Reset() {
  if (Slider* s = slider.get()) s->SetValue(s->maxValue);
}

void SliderSettings::OnChangeFunction() { shouldZoom = slider && slider->value() != slider->maxValue; }

void SliderSettings::VisitFields(FieldVisitor& v) {
  v.Field("slider", slider, FieldNeed::Required);
  v.Field("shouldZoom", shouldZoom);
}

TORVU_COMPONENT(SliderSettings) {
  type.Op("OnChangeFunction", &SliderSettings::OnChangeFunction).Op("Reset", &SliderSettings::Reset);
}

}  // namespace torvu
