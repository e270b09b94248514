/*
 * Moves the popup's settings between its controls and PlayerPrefsManager, and applies sound
 * volume, quality level and view distance to the engine. The Init methods read the store and set
 * the controls without notifying; the OnClick methods for sound, bloom and sensitivity read the
 * control and write the store. OnEnable brings the controls and the volume in line with the store,
 * while Initialization also applies the stored quality level by going through OnClick_SetQuality.
 */
#include "game/menus/settings.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/core/player_prefs_manager.h"
#include "game/services/ads_manager.h"

namespace torvu {

namespace {
using P = PlayerPrefsManager;

// An image whose pair is too short for the wanted element keeps the sprite it has.
void ShowSprite(const Ref<Image>& image, const std::vector<Asset<Sprite>>& pair, bool highlighted) {
  const std::size_t index = highlighted ? 1 : 0;
  if (Image* i = image.get(); i && index < pair.size()) i->sprite = pair[index];
}
}  // namespace

// Reads the distance from the store, so a new one must be stored before this call. Without a main
// camera nothing happens, and the call has to be made again once there is one.
void ApplyStoredViewDistance() {
  if (Camera* camera = Camera::main()) camera->farClipPlane = static_cast<float>(P::GetFAR());
}

void Settings::OnEnable() {
  debuggerCounter = 0;
  InitSound();
  InitBloom();
  InitSensitivity();
  InitQualityUI();
}

// The hiding routine stops with the popup; the warning goes with it instead
// of waiting, shown, for the popup to open again.
void Settings::OnDisable() {
  if (GameObject* warning = qualityWarning.get()) warning->SetActive(false);
}

void Settings::Initialization() {
  InitSound();
  InitBloom();
  // Going through the click handler applies the level, but it also plays the click sound and, if
  // the popup is open, shows the warning.
  OnClick_SetQuality(P::GetQuality());
  InitSensitivity();
}

void Settings::InitSound() {
  const bool on = P::IsYes(P::GetSound());
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  if (Toggle* toggle = soundToggle.get()) toggle->SetIsOnWithoutNotify(on);
}

void Settings::OnClick_ToggleSound() {
  PlayClickSound();
  // A missing toggle counts as off: the volume goes to 0 and No is stored.
  const bool on = soundToggle && soundToggle->isOn();
  AudioListener::SetVolume(on ? 1.0f : 0.0f);
  P::SetSound(on ? P::Yes : P::No);
}

void Settings::InitBloom() {
  if (Toggle* toggle = bloomToggle.get()) toggle->SetIsOnWithoutNotify(P::IsYes(P::GetBloomColor()));
}

void Settings::OnClick_BloomColors() {
  PlayClickSound();
  // Stores the preference and nothing more; this class does not apply the bloom itself.
  P::SetBloomColor(bloomToggle && bloomToggle->isOn() ? P::Yes : P::No);
}

void Settings::HighlightQuality(int level) {
  // The levels are 0, 3 and 5. With another number, such as 2, all three images keep their present
  // look instead of all turning normal.
  if (level != kLowQuality && level != kMediumQuality && level != kHighQuality) return;
  ShowSprite(lowQuality, lowQualitySprite, level == kLowQuality);
  ShowSprite(mediumQuality, mediumQualitySprite, level == kMediumQuality);
  ShowSprite(highQuality, highQualitySprite, level == kHighQuality);
}

void Settings::InitQualityUI() { HighlightQuality(P::GetQuality()); }

void Settings::OnClick_SetQuality(int id) {
  PlayClickSound();
  P::SetQuality(id);
  // Initialization also comes here while the popup is closed; the warning and the routine that
  // hides it are for an open popup only.
  if (gameObject()->activeInHierarchy()) {
    if (GameObject* warning = qualityWarning.get()) warning->SetActive(true);
    StartCoroutine(HideWarningImage());
  }
  HighlightQuality(id);
  // Uses the level as the store returns it, so SetQuality has to come first.
  Application::SetQualityLevel(P::GetQuality(), false);
}

Routine Settings::HideWarningImage() {
  // Counted in real time, so a time scale of 0 does not keep the warning on screen.
  co_await WaitForSecondsRealtime(kWarningSeconds);
  if (GameObject* warning = qualityWarning.get()) warning->SetActive(false);
}

void Settings::InitSensitivity() {
  Slider* slider = sensitivitySlider.get();
  // Without a slider the store is not read and sensitivityValue keeps its old number.
  if (!slider) return;
  sensitivityValue = P::GetSensitivity();
  slider->SetValueWithoutNotify(sensitivityValue);
}

void Settings::OnClick_ChangeSensitivity() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_TypingSound();
  // The slider's value is stored unrounded, and sensitivityValue follows only at the next
  // InitSensitivity.
  if (Slider* slider = sensitivitySlider.get()) P::SetSensitivity(slider->value());
}

void Settings::LoadCameraViewSettings() { ApplyStoredViewDistance(); }

void Settings::OnClick_ShowDebugger() {
  // Taps one to four only count. The fifth sets the counter back to 0 and opens the debugger, so
  // opening it again takes five more. OnEnable also clears the counter, so taps do not add up
  // across two openings of the popup.
  if (++debuggerCounter < kTapsForDebugger) return;
  debuggerCounter = 0;
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowDebugger();
}

void Settings::VisitFields(FieldVisitor& v) {
  v.Field("lowQuality", lowQuality, FieldNeed::Required);
  v.Field("mediumQuality", mediumQuality, FieldNeed::Required);
  v.Field("highQuality", highQuality, FieldNeed::Required);
  v.Field("lowQualitySprite", lowQualitySprite);
  v.Field("mediumQualitySprite", mediumQualitySprite);
  v.Field("highQualitySprite", highQualitySprite);
  v.Field("qualityWarning", qualityWarning);
  v.Field("soundToggle", soundToggle, FieldNeed::Required);
  v.Field("bloomToggle", bloomToggle, FieldNeed::Required);
  v.Field("sensitivitySlider", sensitivitySlider);
  v.Field("sensitivityValue", sensitivityValue);
  v.Field("debuggerCounter", debuggerCounter);
}

TORVU_COMPONENT(Settings) {
  using S = Settings;
  type.Op("Initialization", &S::Initialization)
      .Op("InitSound", &S::InitSound)
      .Op("InitBloom", &S::InitBloom)
      .Op("InitSensitivity", &S::InitSensitivity)
      .Op("InitQualityUI", &S::InitQualityUI)
      .Op("OnClick_ToggleSound", &S::OnClick_ToggleSound)
      .Op("OnClick_BloomColors", &S::OnClick_BloomColors)
      .Op("OnClick_SetQuality", &S::OnClick_SetQuality)
      .Op("OnClick_ChangeSensitivity", &S::OnClick_ChangeSensitivity)
      .Op("LoadCameraViewSettings", &S::LoadCameraViewSettings)
      .Op("OnClick_ShowDebugger", &S::OnClick_ShowDebugger);
}

}  // namespace torvu
