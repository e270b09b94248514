#pragma once
// The settings popup: sound, the bloom preference, three quality levels, the
// camera sensitivity, and a hidden spot that opens the ads mediation test
// suite after a few taps. The main menu applies the stored values through
// Initialization each time it is shown, also while the popup is closed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace torvu {

class Settings final : public Component {
 public:
  static constexpr int kLowQuality = 0;
  static constexpr int kMediumQuality = 3;
  static constexpr int kHighQuality = 5;
  static constexpr int kTapsForDebugger = 5;
  static constexpr float kWarningSeconds = 1.5f;

  Ref<Image> lowQuality, mediumQuality, highQuality;
  // Element 0 normal, element 1 highlighted.
  std::vector<Asset<Sprite>> lowQualitySprite, mediumQualitySprite, highQualitySprite;
  Ref<GameObject> qualityWarning;
  Ref<Toggle> soundToggle;
  Ref<Toggle> bloomToggle;
  Ref<Slider> sensitivitySlider;
  float sensitivityValue = 0;
  int debuggerCounter = 0;

  void Initialization();
  void InitSound();
  void InitBloom();
  void InitSensitivity();
  void InitQualityUI();
  void OnClick_ToggleSound();
  void OnClick_BloomColors();
  void OnClick_SetQuality(int id);
  void OnClick_ChangeSensitivity();
  void LoadCameraViewSettings();
  void OnClick_ShowDebugger();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Routine HideWarningImage();
  void HighlightQuality(int level);
};

// The main camera's far clipping distance follows the stored view distance.
void ApplyStoredViewDistance();

}  // namespace torvu
