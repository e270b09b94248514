/*
 * Loads sensitivity and view distance from the preferences into two sliders and stores them again
 * when a slider changes. The Init methods run on each enable and do not notify. The view distance
 * also goes on to the main camera, by way of the store rather than straight from the slider. The
 * rounding function here is used by SenstivitySettings as well.
 */
#include "game/menus/sliders_script.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/settings.h"

namespace torvu {

namespace {
using P = PlayerPrefsManager;

void StartClickSource() {
  if (AudioManager* audio = AudioManager::Instance())
    if (AudioSource* click = audio->buttonClickAudioSource.get()) click->Play();
}
}  // namespace

// 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. NaN and the infinities give 0, since they have no int
// to be cast to.
int RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return 0;
  // Half the int range, which is 2^30 as a float, keeps the final cast in range. The largest int
  // itself has no exact float: it would round up to 2^31, which an int cannot hold.
  constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
  const float clamped = std::fmax(-kLimit, std::fmin(kLimit, value));
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // the caller's is put back after it.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(clamped);
  std::fesetround(mode);
  return static_cast<int>(rounded);
}

void SlidersScript::Initialization() {
  InitSensitivity();
  InitFOV();
}

void SlidersScript::InitSensitivity() {
  Slider* slider = sensitivitySlider.get();
  if (!slider) return;
  sensitivityValue = P::GetSensitivity();
  slider->SetValueWithoutNotify(sensitivityValue);
}

void SlidersScript::InitFOV() {
  Slider* slider = farSlider.get();
  if (!slider) return;
  farValue = static_cast<float>(P::GetFAR());
  slider->SetValueWithoutNotify(farValue);
  LoadFOVSettings();
}

void SlidersScript::OnChangeSensitivity() {
  StartClickSource();
  if (Slider* slider = sensitivitySlider.get()) P::SetSensitivity(slider->value());
}

void SlidersScript::OnChangeFOV() {
  StartClickSource();
  // Stored before LoadFOVSettings, which reads the distance back from the store. Without a slider
  // the camera gets the distance that was stored before.
  if (Slider* slider = farSlider.get()) P::SetFAR(RoundHalfToEven(slider->value()));
  LoadFOVSettings();
}

void SlidersScript::LoadFOVSettings() { ApplyStoredViewDistance(); }

void SlidersScript::VisitFields(FieldVisitor& v) {
  v.Field("sensitivitySlider", sensitivitySlider);
  v.Field("sensitivityValue", sensitivityValue);
  v.Field("farSlider", farSlider);
  v.Field("farValue", farValue);
}

TORVU_COMPONENT(SlidersScript) {
  using S = SlidersScript;
  type.Op("Initialization", &S::Initialization)
      .Op("InitSensitivity", &S::InitSensitivity)
      .Op("InitFOV", &S::InitFOV)
      .Op("OnChangeSensitivity", &S::OnChangeSensitivity)
      .Op("OnChangeFOV", &S::OnChangeFOV)
      .Op("LoadFOVSettings", &S::LoadFOVSettings);
}

}  // namespace torvu
