/*
 * Loads the stored sensitivity into a slider and a label, and writes the slider's position back as
 * a whole number. Init reads the preferences and runs on each enable; Test goes the other way,
 * from the slider to the label and the preferences. sen holds what Init last read, and Test does
 * not update it.
 */
#include "game/menus/senstivity_settings.h"

#include <charconv>
#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/sliders_script.h"

namespace torvu {

namespace {
// The shortest text that reads back as `value`: 1.5 as "1.5", 2 as "2".
std::string ShortestText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
}  // namespace

void SenstivitySettings::Init() {
  sen = PlayerPrefsManager::GetSensitivity();
  // Set without notifying, so that loading the value is not taken for a change by the player.
  if (Slider* s = slider.get()) s->SetValueWithoutNotify(sen);
  if (Text* label = settingText.get()) label->SetText(ShortestText(sen));
}

void SenstivitySettings::Test() {
  if (AudioSource* s = source.get()) s->Play();
  if (!slider) return;
  // A slider at 2.5 shows and stores 2, one at 3.5 gives 4.
  const int value = RoundHalfToEven(slider->value());
  if (Text* label = settingText.get()) label->SetText(std::to_string(value));
  PlayerPrefsManager::SetSensitivity(static_cast<float>(value));
}

void SenstivitySettings::VisitFields(FieldVisitor& v) {
  v.Field("settingText", settingText, FieldNeed::Required);
  v.Field("sen", sen);
  v.Field("slider", slider, FieldNeed::Required);
  v.Field("source", source);
}

TORVU_COMPONENT(SenstivitySettings) { type.Op("Init", &SenstivitySettings::Init).Op("Test", &SenstivitySettings::Test); }

}  // namespace torvu
